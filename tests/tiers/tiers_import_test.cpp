/*
 * Follows an import from bytes to tables. readFile yields a header and rows or a fault,
 * guessColumns matches the header to columns, makePreview marks each row good or faulty against
 * the known books, and importAll or ImportWriter writes the good rows. The earlier tests mostly
 * stop at the preview; the later ones write to a TestDatabase and compare tiers, entries, kept
 * sums and log rows. The current date is passed in as a constant, so results do not depend on the
 * clock.
 */
#include "data/action_log.h"
#include "ledger/opening_balance.h"
#include "platform/csv_file.h"
#include "platform/dataset.h"
#include "tests/support/test_database.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_writer.h"

#include <QDate>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace tiers_import;

namespace {

// Handed to makePreview as today's date; a row without a balance date is expected to take it.
const QDate kToday(2026, 12, 31);
// Ends with a line break so that a test can append its rows directly; the fields of those rows
// follow this order.
const QString kHeader =
    QStringLiteral("Nom;Téléphone;Type;Famille;Solde Max;Date Limite;Observation;Solde;Date Solde\r\n");

// Encodes the text as UTF-8 without a byte order mark and lets the header choose the columns. With
// the default books no name is taken and no family is known.
Preview previewOf(const QString& text, const KnownBooks& books = {}) {
    const ReadFile file = readFile(text.toUtf8());
    EXPECT_EQ(file.fault, FileFault::None);
    return makePreview(file, guessColumns(file.header), books, kToday);
}

// Keeps the order of the problems, so comparing the result checks their order as well as their
// kind.
std::vector<RowFault> faultsOf(const PreviewRow& row) {
    std::vector<RowFault> out;
    for (const RowProblem& p : row.problems)
        out.push_back(p.fault);
    return out;
}

// Cases with faults give the first three members only; the others are then default values, which
// the test does not look at.
struct RowCase {
    const char* label;
    const char* line; // after the header above
    std::vector<RowFault> faults;
    QString name;
    QString type;
    double balance;
    QDate balanceDate;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase;
// it makes a failing case print its label instead of its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.label;
}

class ImportRow : public ::testing::TestWithParam<RowCase> {};

// Books holding "ALI" and the family "GROS" (code "G1"); each row read alone after the header.
TEST_P(ImportRow, IsReadOrMarkedWithItsReason) {
    const RowCase& c = GetParam();
    KnownBooks books;
    // Held in upper case; the row "ali" must still be recognised as this name.
    books.names.insert(QStringLiteral("ALI"));
    // Name and code lead to the same key, so a file may give either.
    books.families.insert(QStringLiteral("GROS"), 7);
    books.families.insert(QStringLiteral("G1"), 7);
    const Preview p = previewOf(kHeader + QString::fromUtf8(c.line) + QStringLiteral("\r\n"), books);
    ASSERT_EQ(p.rows.size(), 1u);
    const PreviewRow& row = p.rows.front();
    EXPECT_EQ(faultsOf(row), c.faults);
    EXPECT_EQ(row.line, 2);
    // A faulty row counts neither as good nor in the sum, and its other fields have no expected
    // values.
    if (!c.faults.empty()) {
        EXPECT_EQ(p.goodRows, 0);
        EXPECT_EQ(p.balanceSum, 0.0);
        return;
    }
    EXPECT_EQ(p.goodRows, 1);
    EXPECT_EQ(row.tiers.name, c.name);
    EXPECT_EQ(row.tiers.type, c.type);
    EXPECT_DOUBLE_EQ(row.balance, c.balance);
    EXPECT_DOUBLE_EQ(p.balanceSum, c.balance);
    EXPECT_EQ(row.balanceDate, c.balanceDate);
}

using F = RowFault;
// The two type texts a good row ends with, however the file spells the type.
const QString C = QStringLiteral("CLIENT");
const QString S = QStringLiteral("FOURNISSEUR");

// Fields follow kHeader: the balance is the eighth and its date the ninth, day first, so
// 01/03/2026 is 1 March. In "1.234,25" the dot groups thousands because a comma follows, while
// "1234.5" has a decimal point; "1,2,3" fits neither reading. 31/02/2026 has the right form but no
// such day exists. The long telephone has 21 digits for a column of 20. In the last case
// MissingName comes after the type and number faults, although the name is the first field.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImportRow,
    ::testing::Values(
        RowCase{
            "client in full", "Omar;0550;CLIENT;;;;;1500,50;01/03/2026", {}, "OMAR", C, 1500.5, {2026, 3, 1}},
        RowCase{"client as C, lower case", "omar;;c;;;;;;", {}, "OMAR", C, 0, kToday},
        RowCase{"client in Arabic", "Omar;;زبون;;;;;;", {}, "OMAR", C, 0, kToday},
        RowCase{"no type is a client", "Omar;;;;;;;;", {}, "OMAR", C, 0, kToday},
        RowCase{"supplier in full", "Sonelgaz;;Fournisseur;;;;;-200;", {}, "SONELGAZ", S, -200, kToday},
        RowCase{"supplier as F", "Sonelgaz;;F;;;;;;", {}, "SONELGAZ", S, 0, kToday},
        RowCase{"supplier in Arabic", "Sonelgaz;;مورد;;;;;;", {}, "SONELGAZ", S, 0, kToday},
        RowCase{"Arabic name", "محمد;;;;;;;;", {}, "محمد", C, 0, kToday},
        RowCase{"decimal point", "Omar;;;;;;;1234.5;", {}, "OMAR", C, 1234.5, kToday},
        RowCase{"grouped thousands", "Omar;;;;;;;1 234 567,25;", {}, "OMAR", C, 1234567.25, kToday},
        RowCase{"dotted thousands", "Omar;;;;;;;1.234,25;", {}, "OMAR", C, 1234.25, kToday},
        RowCase{"an advance", "Omar;;;;;;;-80,00;5/1/2026", {}, "OMAR", C, -80, {2026, 1, 5}},
        RowCase{"family by name and by code", "Omar;;;gros;;;;;", {}, "OMAR", C, 0, kToday},
        RowCase{"missing name", " ;0550;CLIENT;;;;;;", {F::MissingName}},
        RowCase{"unknown type", "Omar;;GROSSISTE;;;;;;", {F::UnknownType}},
        RowCase{"unreadable balance", "Omar;;;;;;;12a;", {F::UnreadableNumber}},
        RowCase{"unreadable limit", "Omar;;;;1,2,3;;;;", {F::UnreadableNumber}},
        RowCase{"unreadable date", "Omar;;;;;;;10;2026-03-01", {F::UnreadableDate}},
        RowCase{"impossible date", "Omar;;;;;31/02/2026;;;", {F::UnreadableDate}},
        RowCase{"name in the books", "ali;;;;;;;;", {F::NameExists}},
        RowCase{"name too long",
                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA;;;;;;;;",
                {F::TooLong}},
        RowCase{"telephone too long", "Omar;055055055055055055055;;;;;;;", {F::TooLong}},
        RowCase{"unknown family", "Omar;;;DETAIL;;;;;", {F::UnknownFamily}},
        RowCase{"several faults", ";;X;;;;;z;", {F::UnknownType, F::UnreadableNumber, F::MissingName}}));

// The separators and decimal signs a spreadsheet writes, the byte order mark or none.
TEST(ImportFile, ReadsEachSeparatorAndDecimalSign) {
    struct Case {
        const char* label;
        QByteArray bytes;
        QChar separator;
    };
    // The files hold the same two amounts, 12.5 and 1000, so one set of checks serves them. In the
    // comma file "1,000.00" needs its quotes, or its comma would split the field.
    const std::vector<Case> cases{
        {"semicolon with BOM", "\xEF\xBB\xBFNom;Solde\r\nOMAR;12,50\r\nALI;\"1 000,00\"\r\n", u';'},
        {"comma, decimal point", "Nom,Solde\nOMAR,12.50\nALI,\"1,000.00\"\n", u','},
        {"tab", "Nom\tSolde\nOMAR\t12,5\nALI\t1000\n", u'\t'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ReadFile file = readFile(c.bytes);
        ASSERT_EQ(file.fault, FileFault::None);
        EXPECT_EQ(file.separator, c.separator);
        const Preview p = makePreview(file, guessColumns(file.header), {}, kToday);
        ASSERT_EQ(p.rows.size(), 2u);
        EXPECT_EQ(p.goodRows, 2);
        EXPECT_DOUBLE_EQ(p.rows[0].balance, 12.5);
        EXPECT_DOUBLE_EQ(p.rows[1].balance, 1000);
        EXPECT_DOUBLE_EQ(p.balanceSum, 1012.5);
    }
}

TEST(ImportFile, BadInputIsToldAndGivesNoRows) {
    QStringEncoder latin1(QStringConverter::Latin1);
    // In Latin-1 each accented letter is a single byte, which is not valid UTF-8 when a plain
    // letter follows.
    const QByteArray latin = latin1.encode(QStringLiteral("Nom;Solde\r\nHélène;10\r\n"));
    // "محمد" in Windows-1256.
    const QByteArray arabic1256 = QByteArray("Nom;Solde\r\n") + QByteArray("\xE3\xCD\xE3\xCF;10\r\n");
    // A byte order mark followed by blanks still counts as empty, while a header followed by a
    // blank line is NoRows. The binary sample gives its length, 12, because it contains zero bytes
    // that would otherwise end the text early.
    const std::vector<std::pair<QByteArray, FileFault>> cases{
        {{}, FileFault::Empty},
        {"\xEF\xBB\xBF \r\n", FileFault::Empty},
        {QByteArray("PK\x03\x04\0\0"
                    "binary",
                    12),
         FileFault::Binary},
        {latin, FileFault::OtherEncoding},
        {arabic1256, FileFault::OtherEncoding},
        {"Nom;Solde\r\n\r\n", FileFault::NoRows},
    };
    for (const auto& [bytes, fault] : cases) {
        // Shown in hex, since some samples are not readable text.
        SCOPED_TRACE(bytes.toHex().toStdString());
        const ReadFile file = readFile(bytes);
        EXPECT_EQ(file.fault, fault);
        EXPECT_TRUE(file.rows.empty());
    }
}

// What the ledger writes, the import reads: quotes, doubled quotes, line breaks, the apostrophe before
// a text a spreadsheet would take for a formula.
TEST(ImportFile, ReadsWhatTheLedgerExports) {
    csv::Table table;
    table.header = {"Nom Client", "Téléphone", "Sode Actuel"};
    // csv::field is used for the texts a spreadsheet could run as a formula and for amounts, so
    // these cells are written as the export writes them.
    table.rows = {{csv::field(QStringLiteral("=HYPERLINK"), QStringLiteral("=HYPERLINK")), "0550; 12",
                   csv::field(1500.5, {})},
                  {"SAID \"LE GRAND\"", "", csv::field(-20.0, {})},
                  {"LINE\nBREAK", " 0661 ", csv::field(0.0, {})},
                  {csv::field(QStringLiteral("-A; B"), QStringLiteral("-A; B")), "", ""}};
    // The mark is put before the exported text, so the reader must skip it or the first heading
    // would not be recognised.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += csv::text(table).toUtf8();
    const ReadFile file = readFile(bytes);
    ASSERT_EQ(file.fault, FileFault::None);
    const std::vector<Column> columns = guessColumns(file.header);
    // These headings differ from those of kHeader and must still be matched to the same kinds of
    // column.
    EXPECT_EQ(columns, (std::vector<Column>{Column::Name, Column::Telephone, Column::Balance}));
    const Preview p = makePreview(file, columns, {}, kToday);
    ASSERT_EQ(p.rows.size(), 4u);
    // The protecting apostrophe is gone again, and the name is back as the ledger had it.
    EXPECT_EQ(p.rows[0].tiers.name, "=HYPERLINK");
    EXPECT_EQ(p.rows[0].tiers.telephone, "0550; 12");
    EXPECT_DOUBLE_EQ(p.rows[0].balance, 1500.5);
    EXPECT_EQ(p.rows[1].tiers.name, "SAID \"LE GRAND\"");
    EXPECT_DOUBLE_EQ(p.rows[1].balance, -20);
    EXPECT_EQ(p.rows[2].tiers.name, "LINE\nBREAK");
    EXPECT_EQ(p.rows[2].line, 4);
    EXPECT_EQ(p.rows[3].tiers.name, "-A; B") << "quoted, after the apostrophe of the export";
    // 1500.5 - 20 + 0, and the empty balance of the last row adds nothing.
    EXPECT_DOUBLE_EQ(p.balanceSum, 1480.5);
}

// The tiers's code, second phone and fax, as the tiers window names them in either language or as
// the table names its columns: read, checked against their columns' widths, written.
TEST(ImportFile, ReadsTheCodeTheSecondPhoneAndTheFax) {
    for (const QStringList& header : {QStringList{"Nom", "Code", "Téléphone 2", "Fax"},
                                      QStringList{"الاسم", "الرمز", "الهاتف 2", "الفاكس"},
                                      QStringList{"NOM_PRENOM", "NUM_CLIENT", "TELEPHONE2", "FAX"}}) {
        SCOPED_TRACE(header.join(u',').toStdString());
        EXPECT_EQ(guessColumns(header),
                  (std::vector<Column>{Column::Name, Column::Code, Column::Telephone2, Column::Fax}));
    }
    // Said's code has 21 characters for a column of 20; Zed's second phone and Amel's fax have 31
    // for 30. Nadia's texts are exactly 20 and 30 characters but twice as many bytes in UTF-8, so
    // the widths must be counted in characters.
    TestDatabase db;
    const Preview p = previewOf(QStringLiteral("Nom;Code;Téléphone 2;Fax\r\n"
                                               "Omar;C-001;0661 11 22 33;021 44 55 66\r\n"
                                               "Said;%1;;\r\n"
                                               "Zed;;%2;\r\n"
                                               "Amel;;;%2\r\n"
                                               "Nadia;%3;%4;%4\r\n")
                                    .arg(QString(21, u'x'), QString(31, u'9'), QString(20, u'ك'),
                                         QString(30, u'٩')));
    ASSERT_EQ(p.rows.size(), 5u);
    EXPECT_EQ(p.rows[0].tiers.code, "C-001");
    EXPECT_EQ(p.rows[0].tiers.telephone2, "0661 11 22 33");
    EXPECT_EQ(p.rows[0].tiers.fax, "021 44 55 66");
    EXPECT_EQ(faultsOf(p.rows[1]), std::vector<RowFault>{RowFault::TooLong});
    // The problem also names its column, which tells apart faults of the same kind.
    EXPECT_EQ(p.rows[1].problems[0].column, Column::Code);
    EXPECT_EQ(p.rows[2].problems.at(0).column, Column::Telephone2);
    EXPECT_EQ(p.rows[3].problems.at(0).column, Column::Fax);
    EXPECT_TRUE(p.rows[4].ok()) << "as wide as the columns";

    // The preview is passed with its three faulty rows still in it; the writer leaves them out, so
    // two tiers are stored.
    importAll(db.dm(), "ADMIN", p, openingBalanceEntry);
    const fb::Rows rows = db.connection().query(
        "SELECT NOM_PRENOM, NUM_CLIENT, TELEPHONE2, FAX FROM TIERS ORDER BY NUM_CLIENT_AUTO");
    ASSERT_EQ(rows.values.size(), 2u);
    EXPECT_EQ(rows.values[0][1].toString(), "C-001");
    EXPECT_EQ(rows.values[0][2].toString(), "0661 11 22 33");
    EXPECT_EQ(rows.values[0][3].toString(), "021 44 55 66");
    // Keys follow the order of writing, so Nadia comes second even though three rows stood between
    // her and Omar in the file.
    EXPECT_EQ(rows.values[1][0].toString(), "NADIA");
    EXPECT_EQ(rows.values[1][1].toString(), QString(20, u'ك'));
    EXPECT_EQ(rows.values[1][2].toString(), QString(30, u'٩'));
    EXPECT_EQ(rows.values[1][3].toString(), QString(30, u'٩'));
}

// Names are compared without regard to case or outer spaces: "omar " repeats "OMAR". The first row
// keeps the name, and the repeat's 7 is left out of the sum: 10 + 5 = 15.
TEST(ImportFile, RepeatedNamesAfterTheFirstAreMarked) {
    const Preview p = previewOf(kHeader + "OMAR;;;;;;;10;\r\nAli;;;;;;;5;\r\nomar ;;;;;;;7;\r\n");
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_TRUE(p.rows[0].ok());
    EXPECT_TRUE(p.rows[1].ok());
    EXPECT_EQ(faultsOf(p.rows[2]), std::vector<RowFault>{RowFault::NameRepeated});
    EXPECT_EQ(p.goodRows, 2);
    EXPECT_DOUBLE_EQ(p.balanceSum, 15);
}

// ---- Written to the books

double balanceOf(TestDatabase& db, int tiers) {
    // SUM over no rows is NULL, so COALESCE turns a tiers without entries into 0; an aggregate
    // without GROUP BY returns one row, so values[0] exists.
    return db.connection()
        .query("SELECT COALESCE(SUM(SOMME_CREDIT), 0) - COALESCE(SUM(SOMME_VSERMENT), 0) FROM CREDIT "
               "WHERE NUM_CLIENT_AUTO = ?",
               {tiers})
        .values[0][0]
        .toDouble();
}
// The same balance taken from the sums table instead of the entries, to show that the import kept
// the two in step.
double keptBalanceOf(TestDatabase& db, int tiers) {
    return db.connection()
        .query("SELECT COALESCE(SUM(SUM_C), 0) - COALESCE(SUM(SUM_V), 0) FROM CREDIT_TIERS_SUMS "
               "WHERE NUM_CLIENT_AUTO = ?",
               {tiers})
        .values[0][0]
        .toDouble();
}
// The name must be stored exactly as given, in upper case for imported tiers; with no match there
// would be no first row to read.
int keyOf(TestDatabase& db, const char* name) {
    return db.connection()
        .query("SELECT NUM_CLIENT_AUTO FROM TIERS WHERE NOM_PRENOM = ?", {name})
        .values[0][0]
        .toInt();
}

TEST(ImportIntoTheBooks, MakesTiersBalancesAndLogRowsThatTheSumsAgreeWith) {
    TestDatabase db;
    const int family = db.addFamily("G1", "GROS");
    const int before = db.addTiers("ALI");
    // A tiers with a balance from before the import, to show that imported amounts are added to
    // the totals and leave this one alone.
    db.addEntry(before, "CREDIT", 100, QDate(2026, 1, 1));
    // Three of the five rows are good: "ali" is already in the books and "X" is not a type. The
    // books are read after the family and ALI were added, so both are known to the preview.
    const Preview p =
        previewOf(kHeader + "Omar;0550;C;gros;5000;30/06/2027;Ancien client;1500,50;01/03/2026\r\n"
                            "Sonelgaz;;F;;;;;-200;15/02/2026\r\n"
                            "Said;;;;;;;;\r\n"
                            "ali;;;;;;;99;\r\n"
                            "Bad;;X;;;;;10;\r\n",
                  tiers_import::readKnownBooks(db.dm()));
    ASSERT_EQ(p.goodRows, 3);

    const ImportCounts counts = importAll(db.dm(), "ADMIN", p, openingBalanceEntry);
    EXPECT_EQ(counts.tiers, 3);
    EXPECT_EQ(counts.credits, 1);
    EXPECT_EQ(counts.payments, 1);
    // 1500.5 - 200; the 99 and the 10 of the faulty rows are not counted.
    EXPECT_DOUBLE_EQ(counts.balanceSum, 1300.5);

    EXPECT_EQ(db.count("TIERS"), 4);
    const fb::Rows omar = db.connection().query("SELECT TELEPHONE, TYPE_TIERS, CLE_FAMILLE_TIERS, SOLDE_MAX, "
                                                "DATE_LIMITE_REGLEMENT, CHOIX_DATE_LIMITE, "
                                                "OBSERVATION FROM TIERS WHERE NOM_PRENOM = 'OMAR'");
    ASSERT_EQ(omar.values.size(), 1u);
    EXPECT_EQ(omar.values[0][0].toString(), "0550");
    EXPECT_EQ(omar.values[0][1].toString(), "CLIENT");
    // The file says "gros"; the tiers stores the key of that family.
    EXPECT_EQ(omar.values[0][2].toInt(), family);
    EXPECT_DOUBLE_EQ(omar.values[0][3].toDouble(), 5000);
    EXPECT_EQ(omar.values[0][4].toDate(), QDate(2027, 6, 30));
    // Set along with the limit date that the row gives.
    EXPECT_EQ(omar.values[0][5].toString(), "1");
    EXPECT_EQ(omar.values[0][6].toString(), "Ancien client");

    const fb::Rows entries = db.connection().query(
        "SELECT T.NOM_PRENOM, C.TYPE_VERSEMENT, C.SOMME_CREDIT, C.SOMME_VSERMENT, C.DATE_CREDIT, "
        "C.OBSERVATION_CREDIT, C.TYPE_TIERS, C.NOM_USER FROM CREDIT C JOIN TIERS T ON T.NUM_CLIENT_AUTO = "
        "C.NUM_CLIENT_AUTO WHERE T.NOM_PRENOM <> 'ALI' ORDER BY C.NUM_CREDIT_AUTO");
    ASSERT_EQ(entries.values.size(), 2u) << "no entry for a tiers without an opening balance";
    EXPECT_EQ(entries.values[0][0].toString(), "OMAR");
    EXPECT_EQ(entries.values[0][1].toString(), "CREDIT");
    EXPECT_DOUBLE_EQ(entries.values[0][2].toDouble(), 1500.5);
    EXPECT_EQ(entries.values[0][4].toDate(), QDate(2026, 3, 1));
    // The observation used when importAll is given none.
    EXPECT_EQ(entries.values[0][5].toString(), "Solde initial");
    EXPECT_EQ(entries.values[0][7].toString(), "ADMIN");
    EXPECT_EQ(entries.values[1][0].toString(), "SONELGAZ");
    // A negative balance becomes a payment, and its amount is stored as a positive 200 in the
    // payment column.
    EXPECT_EQ(entries.values[1][1].toString(), "VERSEMENT");
    EXPECT_DOUBLE_EQ(entries.values[1][3].toDouble(), 200);
    EXPECT_EQ(entries.values[1][6].toString(), "FOURNISSEUR");

    // The balance the lists show and the sums the database keeps.
    for (const auto& [name, balance] : std::vector<std::pair<const char*, double>>{
             {"OMAR", 1500.5}, {"SONELGAZ", -200}, {"SAID", 0}, {"ALI", 100}}) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(balanceOf(db, keyOf(db, name)), balance);
        EXPECT_DOUBLE_EQ(keptBalanceOf(db, keyOf(db, name)), balance);
    }
    const QVector<QVariant> clients =
        db.connection().execute("EXECUTE PROCEDURE CREDIT_TOTALS_READ('CLIENT')");
    // 1500.5 from Omar plus the 100 ALI already owed; Sonelgaz is a supplier and counts in the
    // other total.
    EXPECT_DOUBLE_EQ(clients[0].toDouble(), 1600.5);
    const QVector<QVariant> suppliers =
        db.connection().execute("EXECUTE PROCEDURE CREDIT_TOTALS_READ('FOURNISSEUR')");
    EXPECT_DOUBLE_EQ(suppliers[1].toDouble(), 200);
    Dataset& list = db.dm().TIERS_SEL();
    // Nothing here refreshes the list, yet it must hold ALI and the three imported tiers.
    EXPECT_EQ(list.rowCount(), 4);

    // One row per tiers, one per balance, one for the import with its counts, all in ADMIN's name.
    const fb::Rows log = db.connection().query(
        "SELECT ACTION_UTILISATEUR, NOM_CLIENT, NOM_PRENOM_UTILISATEUR, TYPE_ACTION FROM ACTION_UTILISATEUR "
        "ORDER BY CODE_ACTION_AUTO");
    // Each log row becomes one text, so a single comparison covers content, count and order.
    QStringList lines;
    for (const auto& row : log.values)
        lines << row[0].toString() + "|" + row[1].toString() + "|" + row[2].toString() + "|" +
                     row[3].toString();
    // A tiers is logged before its balance, Said has no balance row, and the import's own row
    // closes the log. ALI is absent because the test helpers log nothing.
    EXPECT_EQ(
        lines,
        (QStringList{"Ajouter Nouveau Client|OMAR|ADMIN|", "Nouveau Crédit|OMAR|ADMIN|CREDIT",
                     "Ajouter Nouveau Client|SONELGAZ|ADMIN|", "Nouveau versement|SONELGAZ|ADMIN|VERSEMENT",
                     "Ajouter Nouveau Client|SAID|ADMIN|", "Importer des tiers|3 tiers, 1300,50|ADMIN|"}));

    // The same file again: every name is in the books now.
    const Preview again =
        previewOf(kHeader + "Omar;;;;;;;1;\r\nSonelgaz;;F;;;;;;\r\n", readKnownBooks(db.dm()));
    // Neither row is written again: a second import of the same names cannot double the balances.
    EXPECT_EQ(again.goodRows, 0);
    EXPECT_EQ(faultsOf(again.rows[0]), std::vector<RowFault>{RowFault::NameExists});
}

// A row the database refuses halfway (its observation longer than the column, past the checks) and a
// cancelled import leave nothing: no tiers, no entry, no log row.
TEST(ImportIntoTheBooks, AllRowsOrNone) {
    TestDatabase db;
    Preview p = previewOf(kHeader + "Omar;;;;;;;10;\r\nSaid;;;;;;;-5;\r\nZed;;;;;;;;\r\n");
    ASSERT_EQ(p.goodRows, 3);
    const int logBefore = db.count("ACTION_UTILISATEUR");
    // Changed after the preview was made, so the row still counts as good and reaches the
    // database. As the third row, it fails once two tiers with balances have gone before it.
    p.rows[2].tiers.observation = QString(200, u'x');
    EXPECT_THROW(importAll(db.dm(), "ADMIN", p, openingBalanceEntry), fb::Error);
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("CREDIT"), 0);
    // Looks for sums other than zero instead of counting rows, so a row left at zero would be
    // accepted.
    EXPECT_EQ(db.count("CREDIT_TIERS_SUMS", "SUM_C <> 0 OR SUM_V <> 0"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore);

    // The same preview is used again with the long text removed, so its three rows can now be
    // written.
    p.rows[2].tiers.observation.clear();
    {
        ImportWriter writer(db.dm(), "ADMIN", p, openingBalanceEntry, kOpeningBalance);
        // False means rows are left: two of three are written but not committed.
        EXPECT_FALSE(writer.step(2));
        EXPECT_EQ(writer.written(), 2);
    } // cancelled: destroyed before its commit
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("CREDIT"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore);

    // Succeeds after a failure and a cancel, so neither left anything that blocks the same names.
    importAll(db.dm(), "ADMIN", p, openingBalanceEntry, QStringLiteral("الرصيد الافتتاحي"));
    EXPECT_EQ(db.count("TIERS"), 3);
    // Omar and Said have a balance and Zed has none, hence two entries; both carry the observation
    // passed in place of the default.
    EXPECT_EQ(db.count("CREDIT", "OBSERVATION_CREDIT = 'الرصيد الافتتاحي'"), 2);
}

} // namespace
