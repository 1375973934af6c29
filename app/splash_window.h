#pragma once

#include <QImage>
#include <QWidget>

// The start-up picture: a borderless, always-on-top window shaped by the picture's own transparency
// (the PNG resource ":/Login"), centred on the screen.
class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);

    // The picture as painted, premultiplied by its alpha.
    const QImage& picture() const { return picture_; }

    // Shows the splash for the given time, blocking: the window is painted but no input is answered
    // and nothing else runs; then it closes.
    static void showFor(int milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
