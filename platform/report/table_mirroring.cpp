#include "platform/report/table_mirroring.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace report {

namespace {

// The tags that shape a table; every other tag is text of a cell.
const QRegularExpression& tableTag() {
    static const QRegularExpression tag(
        QStringLiteral(R"(<(/?)(table|tr|td|th|thead|tbody|tfoot)(?=[\s>/])[^>]*>)"),
        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

QRegularExpression attributePattern(const char* name) {
    return QRegularExpression(
        QStringLiteral(R"re(\s%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re").arg(QLatin1String(name)),
        QRegularExpression::CaseInsensitiveOption);
}

// The attributes read from a table's tags, each pattern made once.
enum class Attribute { Dir, Colspan, Rowspan, Align };
QString attribute(const QString& tag, Attribute which) {
    static const QRegularExpression patterns[] = {attributePattern("dir"), attributePattern("colspan"),
                                                  attributePattern("rowspan"), attributePattern("align")};
    if (!tag.contains(u'='))
        return {};
    const auto found = patterns[static_cast<int>(which)].match(tag);
    if (!found.hasMatch())
        return {};
    for (int i = 1; i <= 3; ++i)
        if (found.capturedStart(i) >= 0)
            return found.captured(i).trimmed().toLower();
    return {};
}

int spanOf(const QString& tag, Attribute which) {
    bool ok = false;
    const int span = attribute(tag, which).toInt(&ok);
    return ok && span > 0 ? std::min(span, 1000) : 1;
}

struct Token {
    qsizetype start, end;
    bool closing;
    QString name;
};

struct Cell {
    QString html; // from its opening tag to its closing tag (or to what implies its end)
    int colspan = 1, rowspan = 1;
};

struct Row {
    QString open;   // "<tr ...>"
    QString close;  // "</tr>" or empty
    QString before; // text of the row before its first cell (kept first)
    std::vector<Cell> cells;
    QString after; // text after its last cell
};

class Mirror {
public:
    Mirror(const QString& html) : html_(html) {
        auto it = tableTag().globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            tokens_.push_back(
                {m.capturedStart(), m.capturedEnd(), !m.captured(1).isEmpty(), m.captured(2).toLower()});
        }
    }

    bool hasTables() const {
        return std::any_of(tokens_.begin(), tokens_.end(), [](const Token& t) { return t.name == u"table"; });
    }

    // The text from `from` to `to`, its tables (from token `k` on) mirrored when `rtl`.
    QString content(qsizetype from, qsizetype to, size_t& k, bool rtl) {
        QString out;
        qsizetype at = from;
        while (k < tokens_.size() && tokens_[k].start < to) {
            const Token& t = tokens_[k];
            if (t.name == u"table" && !t.closing) {
                out += html_.mid(at, t.start - at);
                out += table(k, rtl, at);
                continue;
            }
            ++k; // a stray tag outside its table: kept as text
        }
        out += html_.mid(at, to - at);
        return out;
    }

private:
    // The table opening at token `k`; `k` and `at` are left after its end.
    QString table(size_t& k, bool rtlAround, qsizetype& at) {
        const Token open = tokens_[k++];
        const QString openTag = html_.mid(open.start, open.end - open.start);
        const QString dir = attribute(openTag, Attribute::Dir);
        const bool rtl = dir == u"rtl" ? true : dir == u"ltr" ? false : rtlAround;
        QString out = openTag;
        std::vector<Row> rows;
        std::vector<std::pair<size_t, QString>> between; // text between rows, before row index
        Row* row = nullptr;
        qsizetype textFrom = open.end;
        auto flushText = [&](qsizetype until) {
            const QString text = html_.mid(textFrom, until - textFrom);
            if (row)
                (row->cells.empty() ? row->before : row->after) += text;
            else
                between.emplace_back(rows.size(), text);
        };
        qsizetype end = html_.size();
        QString closeTag; // absent when the text ends inside the table
        while (k < tokens_.size()) {
            const Token t = tokens_[k];
            if (t.name == u"table" && t.closing) {
                flushText(t.start);
                ++k;
                end = t.end;
                closeTag = html_.mid(t.start, t.end - t.start);
                break;
            }
            if (t.name == u"td" || t.name == u"th") {
                if (t.closing) { // a closing tag without its cell
                    ++k;
                    continue;
                }
                flushText(t.start);
                if (!row) { // a cell outside a row opens one, as HTML reads it
                    rows.push_back(Row{});
                    row = &rows.back();
                }
                const QString cellTag = html_.mid(t.start, t.end - t.start);
                Cell cell;
                cell.colspan = spanOf(cellTag, Attribute::Colspan);
                cell.rowspan = spanOf(cellTag, Attribute::Rowspan);
                cell.html = rtl && t.name == u"td" && attribute(cellTag, Attribute::Align).isEmpty()
                                ? cellTag.left(3) + QStringLiteral(" align=\"right\"") + cellTag.mid(3)
                                : cellTag;
                ++k;
                qsizetype cellAt = t.end;
                // The cell's content up to its closing tag or to the tag that ends it; nested tables
                // are mirrored on the way.
                for (;;) {
                    if (k >= tokens_.size()) {
                        cell.html += html_.mid(cellAt);
                        textFrom = html_.size();
                        break;
                    }
                    const Token& c = tokens_[k];
                    if (c.name == u"table" && !c.closing) {
                        cell.html += html_.mid(cellAt, c.start - cellAt);
                        cell.html += table(k, rtl, cellAt);
                        continue;
                    }
                    if (c.closing && (c.name == u"td" || c.name == u"th")) {
                        cell.html += html_.mid(cellAt, c.end - cellAt);
                        ++k;
                        textFrom = c.end;
                        break;
                    }
                    cell.html += html_.mid(cellAt, c.start - cellAt);
                    textFrom = c.start;
                    break;
                }
                row->cells.push_back(std::move(cell));
                continue;
            }
            if (t.name == u"tr") {
                flushText(t.start);
                if (!t.closing) {
                    rows.push_back(Row{});
                    row = &rows.back();
                    row->open = html_.mid(t.start, t.end - t.start);
                } else if (row) {
                    row->close = html_.mid(t.start, t.end - t.start);
                    row = nullptr;
                }
                textFrom = t.end;
                ++k;
                continue;
            }
            // thead, tbody, tfoot: between rows
            flushText(t.start);
            row = nullptr;
            between.emplace_back(rows.size(), html_.mid(t.start, t.end - t.start));
            textFrom = t.end;
            ++k;
        }
        if (closeTag.isEmpty())
            flushText(end);
        at = end;
        if (rtl)
            mirror(rows);
        size_t b = 0;
        for (size_t r = 0; r <= rows.size(); ++r) {
            for (; b < between.size() && between[b].first == r; ++b)
                out += between[b].second;
            if (r == rows.size())
                break;
            const Row& line = rows[r];
            out += line.open + line.before;
            for (const Cell& cell : line.cells)
                out += cell.html;
            out += line.after + line.close;
        }
        return out + closeTag;
    }

    // Each row completed to the table's width with empty cells, then its cells reversed.
    static void mirror(std::vector<Row>& rows) {
        std::vector<int> until; // per column: the first row no longer covered by a cell of a row above
        std::vector<int> taken(rows.size(), 0); // columns of a row covered by its cells or from above
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r);
            taken[r] =
                static_cast<int>(std::count_if(until.begin(), until.end(), [&](int u) { return u > row; }));
            int column = 0;
            for (const Cell& cell : rows[r].cells) {
                while (column < static_cast<int>(until.size()) && until[column] > row)
                    ++column;
                if (static_cast<int>(until.size()) < column + cell.colspan)
                    until.resize(column + cell.colspan, 0);
                for (int c = column; c < column + cell.colspan; ++c)
                    until[c] = row + cell.rowspan;
                column += cell.colspan;
                taken[r] += cell.colspan;
            }
        }
        const int columns = static_cast<int>(until.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            auto& cells = rows[r].cells;
            if (cells.empty())
                continue;
            for (int missing = columns - taken[r]; missing > 0; --missing)
                cells.push_back(Cell{QStringLiteral("<td></td>"), 1, 1});
            std::reverse(cells.begin(), cells.end());
        }
    }

    const QString& html_;
    std::vector<Token> tokens_;
};

} // namespace

bool readsRightToLeft(const QString& html) {
    static const QRegularExpression opening(QStringLiteral(R"(<(html|body)(\s[^>]*)?>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    bool rtl = false;
    auto it = opening.globalMatch(html.left(8192));
    while (it.hasNext()) {
        const QString dir = attribute(it.next().captured(0), Attribute::Dir);
        if (!dir.isEmpty())
            rtl = dir == u"rtl"; // the body's says last
    }
    return rtl;
}

QString mirroredTables(const QString& html, bool rightToLeft) {
    Mirror mirror(html);
    if (!mirror.hasTables())
        return html;
    size_t k = 0;
    return mirror.content(0, html.size(), k, rightToLeft);
}

} // namespace report
