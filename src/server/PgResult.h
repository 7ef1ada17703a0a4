#pragma once
// One answer of PostgreSQL (libpq's PGresult), freed with the object. Values are read as
// text, as libpq gives them by default.
#include <libpq-fe.h>

#include <cstdint>
#include <string>

namespace tumblor::server {

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result) {}
  ~PgResult() { PQclear(result_); }
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  PgResult& operator=(PgResult&&) = delete;

  int Rows() const { return PQntuples(result_); }
  bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  std::string Text(int row, int column) const;
  std::int64_t Int(int row, int column) const;
  // A bytea column (PostgreSQL's hex output, "\x0a1b...") as its bytes.
  std::string Bytes(int row, int column) const;

 private:
  PGresult* result_;
};

}  // namespace tumblor::server
