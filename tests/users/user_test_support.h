#pragma once

#include "data/login.h"
#include "platform/dataset.h"
#include "tests/support/test_database.h"

#include <memory>

// What the user tests read back from the database.
namespace user_test {

inline QString storedHash(TestDatabase& db, const QString& name) {
    const fb::Rows rows =
        db.connection().query("SELECT MOT_PASS FROM UTILISATEUR WHERE NOM_USER = ?", {name});
    return rows.values.empty() ? QString() : rows.values.front()[0].toString();
}

inline int keyOf(TestDatabase& db, const QString& name) {
    return db.connection()
        .query("SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = ?", {name})
        .values.at(0)[0]
        .toInt();
}

// What the login window answers for that name and password, over the users as stored now.
inline login::Check logIn(TestDatabase& db, const QString& name, const QString& password) {
    std::unique_ptr<Dataset> list(login::makeUserList(db.dm(), nullptr));
    list->open();
    list->locate("NOM_USER", name);
    return login::check(*list, name, password);
}

} // namespace user_test
