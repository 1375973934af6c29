#pragma once

#include "data/ledger_hub.h"
#include "entry/entry_kind.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class DataModule1;

// What the user typed in an entry window.
struct EntryValues {
    double amount = 0.0;
    QDate date;
    QString paymentMode; // TYPE_PIECE
    QString pieceNumber; // NUM_PIECE
    QString remark;      // REMARQUE
    QString observation; // OBSERVATION_CREDIT: the text of the observation box
    // The library entry whose label the user chose and which still stands in the observation box.
    std::optional<int> observationKey;
};

// The CREDIT_INS parameters of a new entry, in the procedure's order. Every parameter is set afresh:
// the observation key of the other kind is null, the key of this kind is 0 without a chosen label.
QVariantList newEntryParameters(const EntryKind& kind, const SelectedTiers& tiers, const QString& user,
                                const EntryValues& values, const QTime& time);

// Records a new credit or payment of the selected tiers with its log row ("Nouveau Crédit" /
// "Nouveau versement"), both or neither, with the tiers's name and type as the database holds them.
// Returns the new entry's number. Throws fb::Error; a tiers deleted elsewhere is refused.
int saveNewEntry(DataModule1& dm, const QString& user, const SelectedTiers& tiers, const EntryKind& kind,
                 const EntryValues& values);

// The columns of a recorded entry that a modification writes, as a window read them.
struct RecordedEntry {
    int tiers = 0; // NUM_CLIENT_AUTO
    QDate date;
    QTime time;
    QString paymentMode;
    double amount = 0.0; // the amount column of its kind
    QString pieceNumber;
    QString remark;
    QString observation;
    bool operator==(const RecordedEntry&) const = default;
};
class Dataset;
// The current row of an entry list of that kind.
RecordedEntry recordedEntry(const Dataset& list, const EntryKind& kind);

// Corrects a recorded entry: date, time (replaced by the clock's), payment mode, the amount of its
// kind, piece number, remark, observation text and tiers number; every other column keeps its value.
// Writes "Modifier Crédit" / "Modifier versement" with the change, under the tiers's name as the
// database holds it. With `asRead` (the entry as the window showed it), a correction made meanwhile on
// another workstation is never overwritten: nothing is written and the error says so. Throws
// fb::Error (see row_checks for the refusals).
void modifyEntry(DataModule1& dm, const QString& user, const EntryKind& kind, int entryNumber,
                 int clientNumber, const EntryValues& values,
                 const std::optional<RecordedEntry>& asRead = std::nullopt);

// The observation libraries. A new entry gets its key from the database; the library list is re-read
// by the window, not here.
void addLibraryEntry(DataModule1& dm, const LibraryKind& library, const QString& label, const QString& text);
void updateLibraryEntry(DataModule1& dm, const LibraryKind& library, int key, const QString& label,
                        const QString& text);
void deleteLibraryEntry(DataModule1& dm, const LibraryKind& library, int key);
