/*
 * Turns a table into CSV text and saves it. field makes one value's text, choosing by its type;
 * line quotes the fields of a row and joins them; text puts the header before the rows; write
 * saves the result behind a byte order mark. The apostrophe against formulas is added in field,
 * while line only quotes, so values must pass through field before they go into a row.
 */
#include "platform/csv_file.h"

#include <QDate>
#include <QSaveFile>
#include <QTime>
#include <stdexcept>

namespace csv {

namespace {

// Marks a list puts around a text so that it keeps its order in a right-to-left window: no part of
// the value itself.
QString withoutDirectionMarks(QString s) {
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x2066 && u <= 0x2069) || (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F;
    });
    return s;
}

bool isFormulaLike(const QString& s) {
    return !s.isEmpty() && (s.front() == u'=' || s.front() == u'+' || s.front() == u'-' || s.front() == u'@');
}

QString quoted(const QString& f) {
    const bool needsQuotes = f.contains(u';') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r') ||
                             (!f.isEmpty() && (f.front().isSpace() || f.back().isSpace()));
    if (!needsQuotes)
        return f;
    QString q = f;
    // The text a;"b" is written as "a;""b""".
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString line(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << quoted(f);
    return out.join(u';') + QStringLiteral("\r\n");
}

} // namespace

QString field(const QVariant& value, const QString& shown) {
    // A null gives an empty field, whatever text the list shows for it.
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString number = QString::number(value.toDouble(), 'f', 2);
        // An amount worked out as 0.1 + 0.2 - 0.3 is a tiny negative: written 0,00, not -0,00.
        if (number == QLatin1String("-0.00"))
            number = QStringLiteral("0.00");
        // Returned without the apostrophe, so -12.5 stays a number: -12,50.
        return number.replace(u'.', u',');
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return shown.isEmpty() ? value.toString() : withoutDirectionMarks(shown);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
    }
    default: {
        // The marks go first: one in front of "=" would hide it from isFormulaLike.
        const QString s = withoutDirectionMarks(shown);
        return isFormulaLike(s) ? u'\'' + s : s;
    }
    }
}

QString text(const Table& table) {
    QString out = line(table.header);
    for (const QStringList& row : table.rows)
        out += line(row);
    return out;
}

void write(const QString& path, const Table& table) {
    // The bytes go to a temporary file that takes the name only at commit. A failed write makes
    // commit fail too, so checking commit covers both writes.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bom("\xEF\xBB\xBF");
    file.write(bom);
    file.write(text(table).toUtf8());
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

} // namespace csv
