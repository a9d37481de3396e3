#pragma once
#include <cstdint>
#include <map>
#include <string>

// Where a picture carried on a bone sits, per animation and per key (for goods: index + 1).
struct PersCorrection {
    float angle = 0;
    float sX = 0;
    float sY = 0;
    float pX = 0;
    float pY = 0;
};

class PersCorrectionTable {
public:
    virtual ~PersCorrectionTable() = default;

    // Reads the named global table of a list file; entries without a name or a numeric id are
    // skipped, missing numbers are 0.
    void Load(const std::string& file, const std::string& table);
    const PersCorrection* Find(const std::string& animation, std::int32_t key) const;

    std::map<std::string, std::map<std::int32_t, PersCorrection>> mTable;
};
