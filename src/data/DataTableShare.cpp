#include "data/DataTableShare.h"

namespace {

// The innermost live share; shares nest (a bench inside a batch keeps its own).
DataTableShare* g_current = nullptr;

}  // namespace

DataTableShare::DataTableShare() : m_outer(g_current) { g_current = this; }

DataTableShare::~DataTableShare() { g_current = m_outer; }

bool DataTableShare::IsActive() { return g_current != nullptr; }

const DataTableShare::Tables* DataTableShare::Find(const std::filesystem::path& root, const std::string& language) {
    if (!g_current || !g_current->m_kept) {
        return nullptr;
    }
    const Tables& kept = *g_current->m_kept;
    return kept.root == root && kept.language == language ? &kept : nullptr;
}

void DataTableShare::Keep(Tables tables) {
    if (g_current) {
        g_current->m_kept = std::move(tables);
    }
}
