/*
 * Holds one libpq connection and runs plain statements, prepared statements and COPY on it. Their
 * results go through Checked, which passes on a good one as a PgResult and hands a bad one to
 * Fail. Fail chooses the exception: StorageUnavailable when the database cannot be reached,
 * PgError with the SQLSTATE when the statement itself failed. Prepared statements belong to the
 * connection, so their names are kept beside it.
 */
#include "server/PgConnection.h"

#include "server/PgError.h"
#include "server/StorageUnavailable.h"

namespace tumblor::server {

namespace {

// Failures of reaching the database rather than of the statement: the connection (08), the
// server shutting down or starting (57P), a statement cancelled by its time limit (57014),
// too many connections and other lacks of resources (53).
bool Unreachable(const std::string& sqlState) {
  return sqlState.rfind("08", 0) == 0 || sqlState.rfind("57P", 0) == 0 || sqlState == "57014" ||
         sqlState.rfind("53", 0) == 0;
}

std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PgConnection::PgConnection(const std::string& url) {
  // Notices (a table that exists already) would go to standard error, into the log.
  const std::string options =
      "-c statement_timeout=" + std::to_string(kStatementMilliseconds) + " -c client_min_messages=warning";
  // Defaults first: the URL's own (expanded from dbname) come later and win.
  const char* keys[] = {"connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                        "tcp_user_timeout", "options", "application_name", "dbname", nullptr};
  // Paired with keys by position, both lists ending in nullptr: 3 seconds to connect, a keepalive
  // after 5 idle seconds and then every 2, lost after 2 unanswered, and 5000 milliseconds for sent
  // data to be acknowledged.
  const char* values[] = {"3", "5", "2", "2", "5000", options.c_str(), "tumblor-server", url.c_str(), nullptr};
  connection_ = PQconnectdbParams(keys, values, 1);
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
    // The text is copied before PQfinish frees it. The connection must be closed here, since a
    // constructor that throws gets no destructor call.
    const std::string why = connection_ ? Trimmed(PQerrorMessage(connection_)) : "out of memory";
    PQfinish(connection_);
    connection_ = nullptr;
    throw StorageUnavailable("cannot connect to PostgreSQL: " + why);
  }
}

PgConnection::~PgConnection() { PQfinish(connection_); }

// Always throws, so Checked can end on it. Broken() is asked as well because a lost connection may
// come without a SQLSTATE.
void PgConnection::Fail(const std::string& sqlState, const std::string& message) {
  if (Broken() || Unreachable(sqlState)) throw StorageUnavailable("PostgreSQL: " + message);
  throw PgError("PostgreSQL: " + message, sqlState);
}

// Takes over the result: a good one goes into the PgResult, a bad one is cleared here once its
// texts are copied. PGRES_COPY_IN counts as good because it is how the server answers the start of
// a COPY. With a null result the reason can only come from the connection.
PgResult PgConnection::Checked(PGresult* result) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN) return PgResult(result);
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string sqlState = state ? state : "";
  const std::string message = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
  PQclear(result);
  Fail(sqlState, message.empty() ? Trimmed(PQerrorMessage(connection_)) : message);
}

void PgConnection::Execute(const std::string& sql) { Checked(PQexec(connection_, sql.c_str())); }

std::int64_t PgConnection::Scalar(const std::string& sql) {
  const PgResult result = Checked(PQexec(connection_, sql.c_str()));
  // No row, several rows or a NULL is an error, never a silent 0.
  if (result.Rows() != 1 || result.IsNull(0, 0)) throw PgError("PostgreSQL: expected one value of " + sql, "");
  return result.Int(0, 0);
}

// Writes bytes in PostgreSQL's hex form for bytea: the bytes 0x0A 0xFF become \x0aff.
std::optional<std::string> PgConnection::Text(Bytes value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\\x";
  for (const char c : value.bytes) {
    // Where char is signed, a byte of 0x80 or more would otherwise give a negative index into
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

// Prepares each distinct SQL text once on this connection and runs it by name afterwards. The
// values travel apart from the SQL, so they need no quoting.
PgResult PgConnection::Run(std::string_view sql, const std::vector<std::optional<std::string>>& values) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end()) {
    const std::string name = "s" + std::to_string(prepared_.size());
    Checked(PQprepare(connection_, name.c_str(), std::string(sql).c_str(), 0, nullptr));
    // Remembered only after the server accepted it: a failed prepare leaves the map as it was, and
    // the next attempt takes the same name.
    found = prepared_.emplace(std::string(sql), name).first;
  }
  std::vector<const char*> pointers;
  // A null pointer stands for SQL NULL. The others point into values, which must stay unchanged
  // until the call returns.
  for (const auto& value : values) pointers.push_back(value ? value->c_str() : nullptr);
  return Checked(PQexecPrepared(connection_, found->second.c_str(), static_cast<int>(pointers.size()), pointers.data(),
                                nullptr, nullptr, 0));
}

// Expects a COPY ... FROM STDIN statement. next fills the buffer with row data and returns true to
// have it sent; what it leaves there when it returns false is not sent.
void PgConnection::CopyIn(const std::string& sql, const std::function<bool(std::string&)>& next) {
  Checked(PQexec(connection_, sql.c_str()));
  std::string rows;
  while (next(rows)) {
    if (PQputCopyData(connection_, rows.data(), static_cast<int>(rows.size())) != 1)
      Fail("", Trimmed(PQerrorMessage(connection_)));
    rows.clear();
  }
  if (PQputCopyEnd(connection_, nullptr) != 1) Fail("", Trimmed(PQerrorMessage(connection_)));
  // The server's verdict on the rows comes only now. The results after it must be read until a
  // null one, or the connection would take no further command.
  Checked(PQgetResult(connection_));
  while (PGresult* rest = PQgetResult(connection_)) PQclear(rest);
}

}  // namespace tumblor::server
