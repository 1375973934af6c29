#pragma once

#include "platform/firebird/fb_connection.h"

#include <QString>
#include <functional>

namespace fb {

// Copies every row a query gives on one connection into another database, the values passed on as
// the engine gives them (no conversion through Qt types; blobs copied as blobs). Both connections
// must be in an explicit transaction: the source's (a snapshot, for rows that agree with one another)
// reads, the target's writes until it is committed. The rows are read on a thread of their own,
// many at a time, while those read before are written with one prepared statement. `insert` takes
// the query's columns as its parameters, in the same order. `copied` is called now and then with
// the rows written so far. Returns the rows copied; throws fb::Error with the engine's text.
qint64 copyRows(Connection& from, const QString& select, Connection& to, const QString& insert,
                const std::function<void(qint64 rows)>& copied);

} // namespace fb
