/*
 * Recomputes the index statistics over a second attachment, which the unique_ptr releases on
 * success and failure alike, and turns a std::exception into a warning and false.
 */
#include "app/closing_statistics.h"

#include <QtGlobal>

#include <exception>
#include <memory>

#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/db/index_statistics.h"

bool recomputeClosingStatistics(const TDmod& dmod) noexcept
{
    try {
        const std::unique_ptr<Database> database = dmod.attachAgain();
        recomputeIndexStatistics(*database);
        return true;
    } catch (const std::exception& e) {
        qWarning("Index statistics were not recomputed: %s", e.what());
        return false;
    }
}
