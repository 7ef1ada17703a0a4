/*
 * Opens the transfer store on the SQLite file a database URL names, or gives null for another kind
 * of database.
 */
#include "server/TransferStore.h"

#include "server/SqliteTransferStore.h"
#include "server/Storage.h"

namespace tumblor::server {

std::unique_ptr<TransferStore> TransferStore::Open(const std::string& url, const std::string& dataDir) {
  const std::optional<std::string> path = Storage::SqliteFile(url, dataDir);
  if (!path) return nullptr;
  return std::make_unique<SqliteTransferStore>(*path);
}

}  // namespace tumblor::server
