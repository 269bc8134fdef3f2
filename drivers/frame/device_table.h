#pragma once

#include <array>

#include "drivers/frame/device_record.h"

// The driver's table of 255 terminals, indexed 1 to 255; entries 1 to 100 are shown,
// edited and downloaded, the others are only carried from Config.cfg back to it.
class DeviceTable {
public:
    static constexpr int Size = 255;
    static constexpr int Shown = 100;

    explicit DeviceTable(DriverKind kind);

    DriverKind kind() const { return m_kind; }
    DeviceRecord& entry(int index) { return m_entries.at(index - 1); }
    const DeviceRecord& entry(int index) const { return m_entries.at(index - 1); }

private:
    DriverKind m_kind;
    std::array<DeviceRecord, Size> m_entries;
};

// The start defaults of entries 1 to 100: an inactive entry takes its index as ID and
// the default connection; an active one has only its impossible values replaced.
void applyStartDefaults(DeviceTable& table);
