#include "platform/report/template_fill.h"

#include "platform/report/report.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

namespace report {

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;

const QString kBandStart = QStringLiteral("<!--report-band-start-->");
const QString kBandEnd = QStringLiteral("<!--report-band-end-->");

// Built by moves: kainjow's set and push_back copy what they are given, and a statement of thousands
// of rows copied at each level of nesting costs more than the rest of the report.
data dataOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        data object{data::type::object};
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            object[it.key().toStdString()] = dataOf(it.value());
        return object;
    }
    case QMetaType::QVariantList: {
        data list{data::type::list};
        for (const QVariant& element : value.toList()) {
            list.push_back(data{data::type::bool_false}); // cheap to copy: replaced just below
            const_cast<data&>(list.list_value().back()) = dataOf(element);
        }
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

mustache parsed(const QString& templateText, const QString& name) {
    mustache filler{templateText.toStdString()};
    if (!filler.is_valid())
        throw ReportError(
            QStringLiteral("Erreur dans le modèle %1 : %2")
                .arg(name, placed(QString::fromStdString(filler.error_message()), templateText)));
    return filler;
}

QString rendered(mustache& filler, kainjow::mustache::basic_context<std::string>& context,
                 const QString& name) {
    const std::string filled = filler.render(context);
    if (!filler.is_valid())
        throw ReportError(QStringLiteral("Erreur dans le modèle %1 : %2")
                              .arg(name, QString::fromStdString(filler.error_message())));
    return QString::fromStdString(filled);
}

// The list at `path` ("a.b") of the values, and its replacement.
QVariantList takeList(const QVariantMap& values, const QStringList& path) {
    const QVariant at = values.value(path.first());
    return path.size() == 1 ? at.toList() : takeList(at.toMap(), path.mid(1));
}
void putList(QVariantMap& values, const QStringList& path, const QVariantList& list) {
    if (path.size() == 1) {
        values.insert(path.first(), list);
        return;
    }
    QVariantMap inner = values.value(path.first()).toMap();
    putList(inner, path.mid(1), list);
    values.insert(path.first(), inner);
}

} // namespace

QString fillTemplate(const QString& templateText, const QVariantMap& values, const QString& name) {
    mustache filler = parsed(templateText, name);
    const data root = dataOf(values);
    kainjow::mustache::context<std::string> context{&root};
    return rendered(filler, context, name);
}

struct BandFill::Filler {
    data root;
    QVariantList rows;
    mustache band;
    QString name;
};

BandFill::BandFill(const QString& templateText, const QString& bandName, const QVariantMap& values,
                   const QString& name) {
    const QString open = QStringLiteral("{{#%1}}").arg(bandName);
    const QString close = QStringLiteral("{{/%1}}").arg(bandName);
    const qsizetype openAt = templateText.indexOf(open);
    const qsizetype closeAt = openAt < 0 ? -1 : templateText.indexOf(close, openAt + open.size());
    if (closeAt < 0)
        throw ReportError(
            QStringLiteral("Erreur dans le modèle %1 : la liste %2 ({{#%2}} ... {{/%2}}) est introuvable")
                .arg(name, bandName));
    // The text around the list is filled with the list emptied, marks where it stands.
    // Elsewhere in the template the list keeps its emptiness ({{^list}} ... {{/list}}) without its rows,
    // which cost much to convert and are filled one by one.
    QVariantMap around = values;
    QVariantList rows = takeList(around, bandName.split(u'.'));
    if (!rows.isEmpty())
        putList(around, bandName.split(u'.'), QVariantList{QVariantMap()});
    QString marked = templateText;
    marked.replace(openAt, closeAt + close.size() - openAt, kBandStart + kBandEnd);
    mustache frame = parsed(marked, name);
    const QString body = templateText.mid(openAt + open.size(), closeAt - openAt - open.size());
    filler_ = std::make_unique<Filler>(Filler{dataOf(around), std::move(rows), parsed(body, name), name});
    kainjow::mustache::context<std::string> context{&filler_->root};
    const QString filled = rendered(frame, context, name);
    const qsizetype start = filled.indexOf(kBandStart);
    const qsizetype end = filled.indexOf(kBandEnd, start);
    if (start < 0 || end < 0) { // the list stands in a section that is not shown
        before_ = filled;
        filler_->rows.clear();
        return;
    }
    before_ = filled.left(start);
    after_ = filled.mid(end + kBandEnd.size());
}

BandFill::~BandFill() = default;

int BandFill::rowCount() const {
    return static_cast<int>(filler_->rows.size());
}

QString BandFill::row(int index) const {
    // An element sees its own fields first, then the report's values, as in a section.
    const data element = dataOf(filler_->rows.at(index));
    kainjow::mustache::context<std::string> context{&filler_->root};
    context.push(&element);
    return rendered(filler_->band, context, filler_->name);
}

} // namespace report
