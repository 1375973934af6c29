/*
 * Six thin subclasses fix the kind, the mode and the name passed to the two shared base windows,
 * and add no behaviour of their own. Q_OBJECT still gives each its own meta-object, so
 * qobject_cast and className() tell them apart.
 */
#pragma once

#include "entry/entry_window.h"
#include "entry/observation_library_window.h"

// The shop's six entry and library windows, under their own names (their translations are kept
// under these names).

class TNouveau_credit : public EntryWindow {
    Q_OBJECT
public:
    explicit TNouveau_credit(LedgerHub& hub, QWidget* parent = nullptr)
        : EntryWindow(hub, EntryKind::credit(), Mode::New, "TNouveau_credit", parent) {}
};

// The double m belongs to the name. The string passed to the base is separate from the class name,
// so a rename has to change both.
class TNouveau_versemment : public EntryWindow {
    Q_OBJECT
public:
    explicit TNouveau_versemment(LedgerHub& hub, QWidget* parent = nullptr)
        : EntryWindow(hub, EntryKind::payment(), Mode::New, "TNouveau_versemment", parent) {}
};

class TNouveau_credit_modifier : public EntryWindow {
    Q_OBJECT
public:
    explicit TNouveau_credit_modifier(LedgerHub& hub, QWidget* parent = nullptr)
        : EntryWindow(hub, EntryKind::credit(), Mode::Modify, "TNouveau_credit_modifier", parent) {}
};

class TNouveau_versemment_modifier : public EntryWindow {
    Q_OBJECT
public:
    explicit TNouveau_versemment_modifier(LedgerHub& hub, QWidget* parent = nullptr)
        : EntryWindow(hub, EntryKind::payment(), Mode::Modify, "TNouveau_versemment_modifier", parent) {}
};

// The base uses the string as object name and as the name given to its WindowTranslator; another
// string would look for its texts elsewhere.
class TFObservation_credit : public ObservationLibraryWindow {
    Q_OBJECT
public:
    explicit TFObservation_credit(LedgerHub& hub, QWidget* parent = nullptr)
        : ObservationLibraryWindow(hub, LibraryKind::credit(), "TFObservation_credit", parent) {}
};

class TFObservation_versement : public ObservationLibraryWindow {
    Q_OBJECT
public:
    explicit TFObservation_versement(LedgerHub& hub, QWidget* parent = nullptr)
        : ObservationLibraryWindow(hub, LibraryKind::payment(), "TFObservation_versement", parent) {}
};

// The window of a kind and a mode, created anew for one opening.
std::unique_ptr<EntryWindow> createEntryWindow(LedgerHub& hub, const EntryKind& kind, EntryWindow::Mode mode,
                                               QWidget* parent = nullptr);
