#pragma once

#include "data/data_module.h"
#include "ledger/TMenu_principale.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/lists_arrival.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A main window over a fresh database, in French, its datasets open, every dialog answered.
class LedgerFixture : public ::testing::Test {
protected:
    TestDatabase db;
    DialogAnswerer dialogs;
    std::unique_ptr<TMenu_principale> window;

    void openWindow(Language language = Language::French) {
        window = std::make_unique<TMenu_principale>(db.dm());
        window->setInterfaceLanguage(language);
        window->setCurrentUser(QStringLiteral("ADMIN"));
        // Shown as the login shows it: the datasets open and the search box takes the focus.
        window->show();
        QApplication::setActiveWindow(window.get());
        waitForTheSelectedLists();
    }
    // The first tiers's lists, read apart when the window opens or a search finds it, have come. Only
    // what was posted is delivered meanwhile: no idle step of a list read in steps runs.
    void waitForTheSelectedLists() {
        ASSERT_TRUE(waitForPosted([this] { return !window->awaitsSelectedLists(); }));
    }
    // An amount as the French window shows it ("0.00" with a decimal comma).
    static QString money(const char* pointed) { return QString::fromLatin1(pointed).replace('.', ','); }

    template <class T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return child<QLineEdit>(name)->text(); }
    DataGrid* grid(const char* name) const { return child<DataGrid>(name); }
    Dataset& tiersList() { return db.dm().TIERS_SEL(); }
    QStringList listedNames() {
        QStringList names;
        for (int r = 0; r < tiersList().rowCount(); ++r)
            names << tiersList().value(r, QStringLiteral("NOM_PRENOM")).toString();
        return names;
    }
    static QDate day(int d) { return QDate(2024, 3, d); }
};

// The same books open on a second workstation: its own connection to the database.
class TwoWorkstationsFixture : public LedgerFixture {
protected:
    fb::Connection other; // the other workstation
    void SetUp() override {
        fb::ConnectionSettings s;
        s.database = db.databaseFile();
        other.open(s);
    }
};
