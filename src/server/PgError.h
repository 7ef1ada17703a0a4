#pragma once
// A statement PostgreSQL refused, with its SQLSTATE ("40P01" a deadlock, "23505" a unique key).
#include <stdexcept>
#include <string>

namespace tumblor::server {

class PgError : public std::runtime_error {
 public:
  PgError(const std::string& message, std::string sqlState) : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
  const std::string& SqlState() const { return sqlState_; }
  // A deadlock or a serialization failure: the whole transaction may simply be tried again.
  bool Transient() const { return sqlState_ == "40P01" || sqlState_ == "40001"; }

 private:
  std::string sqlState_;
};

}  // namespace tumblor::server
