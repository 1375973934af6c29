#pragma once

#include "platform/dialogs.h"

#include <QStringList>
#include <deque>

// Answers the application's modal questions in tests and records what was shown.
// Installed for its lifetime. Questions are answered from `answers` (then `defaultAnswer`),
// password prompts from `passwords` (then empty, as a cancelled prompt).
class DialogAnswerer : public Dialogs {
public:
    struct Shown {
        // "information", "informationOnTop", "warning", "question", "yesOnly", "error", "password",
        // "saveFileName", "openFileName"
        QString kind;
        QString text;  // the message, or the prompt's title
        QString title; // informationOnTop: the box's title
    };

    DialogAnswerer() { Dialogs::install(this); }
    ~DialogAnswerer() override { Dialogs::install(nullptr); }

    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::deque<QString> passwords;
    std::deque<QString> fileNames; // answers of the file choosers, then empty (cancelled)
    std::vector<Shown> shown;

    QStringList texts(const QString& kind = {}) const {
        QStringList out;
        for (const auto& s : shown)
            if (kind.isEmpty() || s.kind == kind)
                out << s.text;
        return out;
    }

    void information(QWidget*, const QString& text) override { shown.push_back({"information", text}); }
    void informationOnTop(QWidget*, const QString& title, const QString& text) override {
        shown.push_back({"informationOnTop", text, title});
    }
    void warning(QWidget*, const QString& text) override { shown.push_back({"warning", text}); }
    bool question(QWidget*, const QString& text, Title) override {
        shown.push_back({"question", text});
        if (answers.empty())
            return defaultAnswer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void yesOnly(QWidget*, const QString& text) override { shown.push_back({"yesOnly", text}); }
    void error(QWidget*, const QString& text) override { shown.push_back({"error", text}); }
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString&) override {
        shown.push_back({"saveFileName", title});
        if (fileNames.empty())
            return {};
        const QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
    QString openFileName(QWidget*, const QString& title, const QString&) override {
        shown.push_back({"openFileName", title});
        if (fileNames.empty())
            return {};
        const QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
    QString password(QWidget*, const QString& title, const QString&) override {
        shown.push_back({"password", title});
        if (passwords.empty())
            return {};
        const QString p = passwords.front();
        passwords.pop_front();
        return p;
    }
};
