/*
 * Takes the bytes of a CSV file to rows checked one by one. readFile decodes the bytes and splits
 * them into fields, guessColumns proposes a column for each heading, and makePreview reads the
 * cells through that map, which the caller may change in between. Text that cannot be read as a
 * number, date or type does not stop the work: the readers return nothing and makePreview notes a
 * fault on the row. Both long loops report through Progress and return what they have when
 * cancelled, with no fault set for it, so the caller must look at the cancelled flag itself.
 */
#include "tiers/tiers_import.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <cmath>

namespace tiers_import {

namespace {

// Bytes of 0x80 and above pass, since UTF-8 builds the letters outside ASCII from them; whether
// they form valid sequences is left to the decoder.
bool isBinary(const QByteArray& bytes) {
    for (const char c : bytes) {
        // Where char is signed those bytes are negative, and without the cast they would count as
        // below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            return true;
    }
    return false;
}

// The separator of the header line: the one of ";", tab and "," found most often outside quotes.
QChar separatorOf(const QString& text) {
    std::array<int, 3> counts{};
    const std::array<QChar, 3> candidates{u';', u'\t', u','};
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted)
            for (size_t i = 0; i < candidates.size(); ++i)
                if (c == candidates[i])
                    ++counts[i];
    }
    // Only a strictly higher count replaces the best so far: on a tie the earlier candidate stays,
    // and a header of a single column, with all counts at 0, gives ";".
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

// The ledger writes a text that a spreadsheet would take for a formula after an apostrophe.
QString withoutFormulaGuard(const QString& field) {
    // The apostrophe goes only before one of the four formula signs: "'-80" becomes "-80", while
    // "'abc" keeps its own. The size is tested first because field[1] must exist.
    if (field.size() >= 2 && field.front() == u'\'' &&
        (field[1] == u'=' || field[1] == u'+' || field[1] == u'-' || field[1] == u'@'))
        return field.mid(1);
    return field;
}

// A line of separators alone, such as ";;;", gives empty fields and is blank too.
bool blank(const QStringList& fields) {
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

// Lower case, without accents or marks, spaces single: headings compared as a reader sees them.
QString headingKey(const QString& heading) {
    // Form D splits a letter from its accent, "é" into "e" and a combining mark, so that the loop
    // can drop the mark; the hamza on an Arabic alef goes the same way.
    const QString decomposed = heading.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Whatever is neither letter nor digit becomes one space, never at the start: "NOM_PRENOM"
        // and "Nom Prénom" both give "nom prenom", and "Tél. 2" gives "tel 2".
        if (c.isLetterOrNumber())
            out += c;
        else if (!out.isEmpty() && !out.endsWith(u' '))
            out += u' ';
    }
    return out.trimmed();
}

const QHash<QString, Column>& knownHeadings() {
    static const QHash<QString, Column> headings = [] {
        QHash<QString, Column> h;
        // The names go through the same headingKey as the file's headings, or the two would not
        // meet. insert replaces an earlier entry of the same key: harmless within one list ("Tél"
        // and "Tel"), but a name given to two columns would go to the later one.
        auto add = [&](Column column, std::initializer_list<const char*> names) {
            for (const char* n : names)
                h.insert(headingKey(QString::fromUtf8(n)), column);
        };
        add(Column::Name,
            {"Nom", "Nom Client", "Nom Tiers", "Nom et Prénom", "Nom Prénom", "Client", "Fournisseur",
             "Tiers", "NOM_PRENOM", "Name", "الاسم", "الاسم واللقب", "المتعامل", "الزبون", "المورد"});
        add(Column::Telephone, {"Téléphone", "Téléphone 1", "Tél", "Tel", "TELEPHONE", "Phone", "الهاتف"});
        add(Column::Type, {"Type", "Type Tiers", "TYPE_TIERS", "النوع", "نوع المتعامل"});
        add(Column::Family,
            {"Famille", "Famille Tiers", "Groupe", "NOM_FAMILLE_TIERS", "المجموعة", "مجموعة المتعاملين"});
        add(Column::CreditLimit, {"Solde Max", "Solde Maximum", "Plafond", "Crédit max", "SOLDE_MAX",
                                  "الرصيد الأقصى", "سقف الرصيد"});
        add(Column::DueDate, {"Date Limite", "Date limite règlement", "Date Limite de Règlement", "Échéance",
                              "DATE_LIMITE_REGLEMENT", "آخر أجل للتسديد", "تاريخ الاستحقاق"});
        add(Column::Observation, {"Observation", "OBSERVATION", "Remarque", "ملاحظة", "الملاحظة"});
        add(Column::Balance, {"Solde", "Solde Actuel", "Sode Actuel", "Solde initial", "SOLDE_ACTUEL",
                              "Balance", "الرصيد", "الرصيد الحالي", "الرصيد الافتتاحي"});
        add(Column::BalanceDate, {"Date Solde", "Date du solde", "Date", "تاريخ الرصيد", "التاريخ"});
        add(Column::Code, {"Code", "Code Tiers", "Code Client", "NUM_CLIENT", "الرمز", "رمز المتعامل"});
        add(Column::Telephone2, {"Téléphone 2", "Tél 2", "Tel 2", "Tél. 2", "TELEPHONE2", "Phone 2", "الهاتف 2"});
        add(Column::Fax, {"Fax", "Télécopie", "FAX", "الفاكس", "فاكس"});
        return h;
    }();
    return headings;
}

} // namespace

ReadFile readFile(const QByteArray& bytes, Progress* progress) {
    ReadFile out;
    QByteArray body = bytes;
    // The mark goes first, so that a file holding nothing else is Empty.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (body.trimmed().isEmpty()) {
        out.fault = FileFault::Empty;
        return out;
    }
    // Tested before decoding because NUL and other control bytes are valid UTF-8, and the decoder
    // would let them through.
    if (isBinary(body)) {
        out.fault = FileFault::Binary;
        return out;
    }
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a remainder
    // kept for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder's result is converted when it is assigned to a QString, and hasError means
    // something only after that; with auto the question would come too early.
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        out.fault = FileFault::OtherEncoding;
        return out;
    }
    out.separator = separatorOf(text);
    // Progress counts characters of the decoded text, not bytes, held within what an int can
    // carry.
    if (progress)
        progress->total = static_cast<int>(std::min<qsizetype>(text.size(), INT_MAX));

    // Fields in quotes may hold separators, doubled quotes and line breaks.
    QStringList fields;
    QString field;
    bool quoted = false;
    bool wasQuoted = false; // a quoted empty field is a field all the same
    int line = 1;
    int rowLine = 1;
    bool first = true;
    auto endField = [&] {
        fields << withoutFormulaGuard(field);
        field.clear();
        wasQuoted = false;
    };
    // The first line becomes the header whatever it holds. Rows and lines grow together, so
    // lines[r] belongs to rows[r] even after blank lines were dropped; makePreview counts on that.
    auto endRow = [&] {
        endField();
        if (first) {
            out.header = fields;
            first = false;
        } else if (!blank(fields)) {
            out.rows.push_back(fields);
            out.lines.push_back(rowLine);
        }
        fields.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Between quotes only a quote has a meaning: doubled it stands for itself, single it
        // closes. The source "a ""b""" gives the field a "b".
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Only the line feed counts, so a CR LF pair inside quotes is one line and not
                // two.
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at its start; after other characters, as in 5" pipe,
        // it is plain text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == out.separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line end; without the skip the LF would end a second, empty row and put
            // the line numbers out.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
            rowLine = line;
            // Once in 1024 lines is enough to move a progress bar and notice a cancel without
            // slowing the loop.
            if (progress && (line & 1023) == 0) {
                progress->done = static_cast<int>(i);
                if (progress->cancelled)
                    return out;
            }
        } else {
            field += c;
        }
    }
    // The last line may lack its line break. A file that ends with one leaves all three conditions
    // false, and no extra row is made.
    if (!field.isEmpty() || !fields.isEmpty() || wasQuoted)
        endRow();
    if (progress)
        progress->done = progress->total.load();
    // The header and the separator stay filled in, even when no row follows them.
    if (out.rows.empty())
        out.fault = FileFault::NoRows;
    return out;
}

// The result has one entry per heading, at the heading's own position, which is also the field's
// position in a row. The first heading of a kind takes it: "Nom;Client" gives Name, then Ignored.
std::vector<Column> guessColumns(const QStringList& header) {
    std::vector<Column> columns(header.size(), Column::Ignored);
    QSet<int> taken;
    for (int i = 0; i < header.size(); ++i) {
        const auto found = knownHeadings().constFind(headingKey(header[i]));
        if (found == knownHeadings().constEnd() || taken.contains(static_cast<int>(*found)))
            continue;
        columns[i] = *found;
        taken.insert(static_cast<int>(*found));
    }
    return columns;
}

std::optional<double> readNumber(const QString& text) {
    QString s = text.trimmed();
    s.removeIf([](QChar c) { return c.isSpace() || c == u'\u00A0' || c == u'\u202F' || c == u'\''; });
    if (s.isEmpty())
        return std::nullopt;
    // Each sign's last place decides: in "1.234,50" the comma comes after the point, so the points
    // are removed and 1234.50 is left.
    const qsizetype comma = s.lastIndexOf(u',');
    const qsizetype point = s.lastIndexOf(u'.');
    if (comma >= 0 && point >= 0) {
        // The last of the two is the decimal sign, the other groups thousands.
        const QChar grouping = comma > point ? u'.' : u',';
        s.remove(grouping);
    }
    // A sign that stands alone in kind is a decimal one: "1,5" reads as 1.5, while "1,234,567"
    // turns into "1.234.567" and fails the shape.
    s.replace(u',', u'.');
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!shape.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDate> readDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The captures are day, month, year and QDate takes them the other way round. The shape lets
    // 31/02/2024 through; isValid refuses it.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The word is folded like a heading, so case, accents and outer spaces do not matter. Empty text
// matches no word; makePreview handles an empty cell before it calls this.
std::optional<QString> readType(const QString& text) {
    const QString key = headingKey(text);
    static const QSet<QString> clients{
        QStringLiteral("client"), QStringLiteral("c"),     QStringLiteral("clients"), QStringLiteral("زبون"),
        QStringLiteral("الزبون"), QStringLiteral("زبائن"), QStringLiteral("عميل")};
    static const QSet<QString> suppliers{QStringLiteral("fournisseur"),  QStringLiteral("f"),
                                         QStringLiteral("fournisseurs"), QStringLiteral("مورد"),
                                         QStringLiteral("المورد"),       QStringLiteral("ممون")};
    if (clients.contains(key))
        return tiers_type::kClient;
    if (suppliers.contains(key))
        return tiers_type::kSupplier;
    return std::nullopt;
}

// A faulty row stays in the preview with its problems, and only the rows without any enter
// goodRows and balanceSum.
Preview makePreview(const ReadFile& file, const std::vector<Column>& columns, const KnownBooks& books,
                    const QDate& today, Progress* progress) {
    Preview preview;
    preview.rows.reserve(file.rows.size());
    QSet<QString> seen;
    if (progress) {
        progress->total = static_cast<int>(file.rows.size());
        progress->done = 0;
    }
    for (size_t r = 0; r < file.rows.size(); ++r) {
        if (progress && (r & 1023) == 0) {
            progress->done = static_cast<int>(r);
            if (progress->cancelled)
                return preview;
        }
        const QStringList& fields = file.rows[r];
        PreviewRow row;
        row.line = file.lines[r];
        // Set before the cells are read, so a readable date in the row replaces it and an empty or
        // missing one leaves it.
        row.balanceDate = today;
        auto fault = [&](RowFault f, Column c) { row.problems.push_back({f, c}); };
        // Notes the fault but returns the text whole, so nothing is cut silently.
        auto limited = [&](const QString& text, int width, Column c) {
            if (text.size() > width)
                fault(RowFault::TooLong, c);
            return text;
        };
        // Both bounds are needed: a row may have fewer fields than the header, and its missing
        // cells keep their defaults, or more, and the surplus is not read.
        for (size_t i = 0; i < columns.size() && i < static_cast<size_t>(fields.size()); ++i) {
            const QString value = fields[static_cast<int>(i)].trimmed();
            const Column c = columns[i];
            switch (c) {
            case Column::Ignored:
                break;
            case Column::Name:
                // Upper case is what KnownBooks holds, and it makes "Ali" and "ALI" the same name
                // in the checks below.
                row.tiers.name = limited(value, tiers_width::kName, c).toUpper();
                break;
            case Column::Telephone:
                row.tiers.telephone = limited(value, tiers_width::kTelephone, c);
                break;
            case Column::Type:
                if (value.isEmpty())
                    break; // a client, as the tiers window proposes
                if (const auto type = readType(value))
                    row.tiers.type = *type;
                else
                    fault(RowFault::UnknownType, c);
                break;
            case Column::Family:
                // Kept before the lookup, so that an unknown family can still be shown as typed.
                row.familyName = value;
                if (value.isEmpty())
                    break;
                if (const auto key = books.families.constFind(value.toUpper());
                    key != books.families.constEnd())
                    row.tiers.family = *key;
                else
                    fault(RowFault::UnknownFamily, c);
                break;
            case Column::CreditLimit:
            case Column::Balance:
                if (value.isEmpty())
                    break;
                if (const auto number = readNumber(value))
                    (c == Column::Balance ? row.balance : row.tiers.creditLimit) = *number;
                else
                    fault(RowFault::UnreadableNumber, c);
                break;
            case Column::DueDate:
            case Column::BalanceDate:
                if (value.isEmpty())
                    break;
                if (const auto date = readDate(value)) {
                    // A due date given in the file also puts it in force; an empty cell touches
                    // neither field.
                    if (c == Column::DueDate) {
                        row.tiers.dueDate = *date;
                        row.tiers.dueDateInForce = true;
                    } else {
                        row.balanceDate = *date;
                    }
                } else {
                    fault(RowFault::UnreadableDate, c);
                }
                break;
            case Column::Observation:
                row.tiers.observation = limited(value, tiers_width::kObservation, c);
                break;
            case Column::Code:
                row.tiers.code = limited(value, tiers_width::kCode, c);
                break;
            case Column::Telephone2:
                row.tiers.telephone2 = limited(value, tiers_width::kTelephone2, c);
                break;
            case Column::Fax:
                row.tiers.fax = limited(value, tiers_width::kFax, c);
                break;
            }
        }
        // Cents only: an opening balance is an amount of money.
        row.balance = std::round(row.balance * 100.0) / 100.0;
        // At most one name fault per row, the books checked before the file's earlier rows.
        if (row.tiers.name.isEmpty())
            fault(RowFault::MissingName, Column::Name);
        else if (books.names.contains(row.tiers.name))
            fault(RowFault::NameExists, Column::Name);
        else if (seen.contains(row.tiers.name))
            fault(RowFault::NameRepeated, Column::Name);
        // Recorded even when the row has faults: a later row of the same name counts as repeated
        // although the first will be left out.
        if (!row.tiers.name.isEmpty())
            seen.insert(row.tiers.name);
        // Must come after the last check, since ok() only asks whether problems is still empty.
        if (row.ok()) {
            ++preview.goodRows;
            preview.balanceSum += row.balance;
        }
        preview.rows.push_back(std::move(row));
    }
    // Sums of binary fractions drift, as 0.1 + 0.2 gives slightly more than 0.3, so the total is
    // brought back to cents.
    preview.balanceSum = std::round(preview.balanceSum * 100.0) / 100.0;
    if (progress)
        progress->done = progress->total.load();
    return preview;
}

} // namespace tiers_import
