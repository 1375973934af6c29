#pragma once

#include "tiers/tiers_operations.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

// Tiers and their opening balances read from a CSV file, as the ledger's lists export them (UTF-8 with
// or without its byte order mark, ";" "," or tab between fields, decimal comma or point, dates
// dd/mm/yyyy), checked row by row before anything is written. No database here: what the books already
// hold comes in as KnownBooks.
namespace tiers_import {

// What a file's column is taken for.
enum class Column {
    Ignored,
    Name,
    Telephone,
    Type,
    Family,
    CreditLimit,
    DueDate,
    Observation,
    Balance,
    BalanceDate,
    Code,       // the tiers's own code (NUM_CLIENT)
    Telephone2, // TELEPHONE2
    Fax
};
inline constexpr int kColumnCount = 13; // the values of Column

// Why a file cannot be read at all; nothing of it is shown or written.
enum class FileFault { None, Empty, Binary, OtherEncoding, NoRows };

struct ReadFile {
    FileFault fault = FileFault::None;
    QChar separator;
    QStringList header;
    std::vector<QStringList> rows; // the lines after the header, blank lines left out
    std::vector<int> lines;        // each row's line number in the file (the header is line 1)
};

// Shared with a worker thread: how far it is, and whether the user asked it to stop.
struct Progress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancelled{false};
};

// Reads the file's bytes. A file with NUL bytes or other control characters is binary; bytes that are
// no UTF-8 are another encoding (Windows-1256, Latin-1), never guessed at.
ReadFile readFile(const QByteArray& bytes, Progress* progress = nullptr);

// The column map a header suggests: the headings the ledger exports and their usual variants, French
// or Arabic, case and accents aside. A heading not recognised is Ignored; a kind is given once only.
std::vector<Column> guessColumns(const QStringList& header);

// What is wrong with a row; a row with any fault is left out.
enum class RowFault {
    MissingName,
    UnknownType,
    UnreadableNumber,
    UnreadableDate,
    NameExists,   // a tiers of that name is in the books
    NameRepeated, // an earlier row of the file has that name
    TooLong,      // longer than its column holds
    UnknownFamily,
};

struct RowProblem {
    RowFault fault;
    Column column;
};

// The tiers and balance a row makes.
struct PreviewRow {
    int line = 0;
    TiersRecord tiers;
    double balance = 0; // > 0 owed by the tiers (a credit), < 0 an advance (a payment)
    QDate balanceDate;  // the date given, else the day of the import
    QString familyName; // as typed, to show
    std::vector<RowProblem> problems;
    bool ok() const { return problems.empty(); }
};

struct Preview {
    std::vector<PreviewRow> rows;
    int goodRows = 0;
    double balanceSum = 0; // of the good rows
};

// What the books hold that a row is checked against: names in upper case, families by name and by
// code in upper case.
struct KnownBooks {
    QSet<QString> names;
    QHash<QString, int> families;
};

// Checks every row with the columns as mapped. `today` dates a balance given without its date.
Preview makePreview(const ReadFile& file, const std::vector<Column>& columns, const KnownBooks& books,
                    const QDate& today, Progress* progress = nullptr);

// A number as a shop types it: "1 234,50", "1234.5", "1.234,50", "-80"; none for anything else.
std::optional<double> readNumber(const QString& text);
// dd/mm/yyyy (also d/m/yyyy, with "-" or "."); none for anything else.
std::optional<QDate> readDate(const QString& text);
// CLIENT / FOURNISSEUR, C / F, and the Arabic words; none for anything else.
std::optional<QString> readType(const QString& text);

} // namespace tiers_import
