#include "platform/report/template_fill.h"

#include "platform/report/report.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

namespace report {

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;

const QString kBandStart = QStringLiteral("<!--report-band-start-->");
const QString kBandRow = QStringLiteral("<!--report-band-row-->");
const QString kBandEnd = QStringLiteral("<!--report-band-end-->");

data dataOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        data object{data::type::object};
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            object.set(it.key().toStdString(), dataOf(it.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        data list{data::type::list};
        for (const QVariant& element : value.toList())
            list.push_back(dataOf(element));
        return list;
    }
    case QMetaType::Bool:
        return data{value.toBool()};
    default:
        return data{text(value).toStdString()};
    }
}

// kainjow says where a fault is as a character offset ("... at 120"): the line is easier to find.
QString placed(const QString& message, const QString& templateText) {
    static const QRegularExpression at(QStringLiteral(" at (\\d+)"));
    const auto found = at.match(message);
    if (!found.hasMatch())
        return message;
    const qsizetype offset =
        std::min<qsizetype>(found.captured(1).toLongLong(), templateText.toUtf8().size());
    const int line = static_cast<int>(templateText.toUtf8().left(offset).count('\n')) + 1;
    return QString(message).replace(found.capturedStart(), found.capturedLength(),
                                    QStringLiteral(" à la ligne %1").arg(line));
}

QString fill(const QString& templateText, const QVariantMap& values, const QString& name) {
    mustache filler{templateText.toStdString()};
    if (!filler.is_valid())
        throw ReportError(
            QStringLiteral("Erreur dans le modèle %1 : %2")
                .arg(name, placed(QString::fromStdString(filler.error_message()), templateText)));
    const std::string filled = filler.render(dataOf(values));
    if (!filler.is_valid())
        throw ReportError(QStringLiteral("Erreur dans le modèle %1 : %2")
                              .arg(name, QString::fromStdString(filler.error_message())));
    return QString::fromStdString(filled);
}

} // namespace

QString fillTemplate(const QString& templateText, const QVariantMap& values, const QString& name) {
    return fill(templateText, values, name);
}

FilledBand fillTemplateWithBand(const QString& templateText, const QString& bandName,
                                const QVariantMap& values, const QString& name) {
    const QString open = QStringLiteral("{{#%1}}").arg(bandName);
    const QString close = QStringLiteral("{{/%1}}").arg(bandName);
    const qsizetype openAt = templateText.indexOf(open);
    const qsizetype closeAt = openAt < 0 ? -1 : templateText.indexOf(close, openAt + open.size());
    if (closeAt < 0)
        throw ReportError(
            QStringLiteral("Erreur dans le modèle %1 : la liste %2 ({{#%2}} ... {{/%2}}) est introuvable")
                .arg(name, bandName));
    // Marks around the section and after each element, so the filled text can be cut there.
    QString marked = templateText;
    marked.insert(closeAt + close.size(), kBandEnd);
    marked.insert(closeAt, kBandRow);
    marked.insert(openAt, kBandStart);
    const QString filled = fill(marked, values, name);
    const qsizetype start = filled.indexOf(kBandStart);
    const qsizetype end = filled.indexOf(kBandEnd, start);
    FilledBand band;
    if (start < 0 || end < 0) { // the list stands in a section that is not shown
        band.before = filled;
        return band;
    }
    band.before = filled.left(start);
    band.after = filled.mid(end + kBandEnd.size());
    band.rows = filled.mid(start + kBandStart.size(), end - start - kBandStart.size()).split(kBandRow);
    band.rows.removeLast(); // the text after the last mark is empty
    return band;
}

} // namespace report
