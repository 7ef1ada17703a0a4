/*
 * Copies single fields out of libpq's answer, so the values outlive the PGresult that owns the
 * originals.
 */
#include "server/PgResult.h"

#include <charconv>
#include <stdexcept>

namespace tumblor::server {

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::Int(int row, int column) const {
  const char* text = PQgetvalue(result_, row, column);
  const char* end = text + PQgetlength(result_, row, column);
  std::int64_t value = 0;
  // Parsing must reach the field's end: "12x" stops at the x and throws.
  if (std::from_chars(text, end, value).ptr != end) throw std::runtime_error("PostgreSQL: not an integer: " + std::string(text));
  return value;
}

std::string PgResult::Bytes(int row, int column) const {
  size_t size = 0;
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &size);
  if (!bytes) throw std::runtime_error("PostgreSQL: a bytea value that cannot be read");
  std::string out(reinterpret_cast<const char*>(bytes), size);
  // libpq allocated the decoded bytes apart from the result, so PQclear would not free them.
  PQfreemem(bytes);
  return out;
}

}  // namespace tumblor::server
