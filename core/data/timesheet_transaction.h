#pragma once

#include "core/data/data_module.h"

// One action in the shared timesheet transaction (PuantajBilgiIslemt): committed once
// at the end, rolled back on any error.
template <typename Action> auto runInTimesheetTransaction(TDmod& dmod, Action&& action)
{
    try {
        if constexpr (std::is_void_v<decltype(action(dmod.PuantajBilgiIslemt()))>) {
            action(dmod.PuantajBilgiIslemt());
            dmod.commitPuantajBilgi();
        } else {
            auto result = action(dmod.PuantajBilgiIslemt());
            dmod.commitPuantajBilgi();
            return result;
        }
    } catch (...) {
        dmod.rollbackPuantajBilgi();
        throw;
    }
}
