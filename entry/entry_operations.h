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
// "Nouveau versement"), both or neither. Returns the new entry's number. Throws fb::Error.
int saveNewEntry(DataModule1& dm, const QString& user, const SelectedTiers& tiers, const EntryKind& kind,
                 const EntryValues& values);

// Corrects a recorded entry: date, time (replaced by the clock's), payment mode, the amount of its
// kind, piece number, remark, observation text and tiers number; every other column keeps its value.
// Writes "Modifier Crédit" / "Modifier versement" with the change. Throws fb::Error.
void modifyEntry(DataModule1& dm, const QString& user, const SelectedTiers& tiers, const EntryKind& kind,
                 int entryNumber, int clientNumber, const EntryValues& values);

// The observation libraries. A new entry gets its key from the database; the library list is re-read
// by the window, not here.
void addLibraryEntry(DataModule1& dm, const LibraryKind& library, const QString& label, const QString& text);
void updateLibraryEntry(DataModule1& dm, const LibraryKind& library, int key, const QString& label,
                        const QString& text);
void deleteLibraryEntry(DataModule1& dm, const LibraryKind& library, int key);
