#pragma once
// Master data for rule tests: every number is 0 and every text is its key unless a test
// sets it, so each case shows exactly the bonuses it is about.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "model/MasterData.h"

class FakeMasterData final : public MasterData {
public:
    struct Avatar {
        int num = 0;     // bonus while owned
        int spType = 0;  // special bonus while equipped
        int spPercent = 0;
    };
    struct Passive {
        int type = 0;
        int percent = 0;
    };

    std::map<int, int> relicUpnum;                    // by relic
    std::map<std::pair<int, int>, Avatar> avatars;    // by (kind, index)
    std::map<std::pair<int, int>, int> armorTypes;    // by (mercenary, armor)
    std::map<int, int> armorTypeSteps;                // by armor type
    std::map<std::pair<int, int>, Passive> passives;  // by (mercenary, slot)
    std::map<std::string, std::string> strings;

    int getRelicUpnum(int relic) const override { return find(relicUpnum, relic); }
    int getAvatarUpPercent(int avatar, int kind) const override {
        return avatarAt(avatar, kind).num;
    }
    int getAvatarSpType(int avatar, int kind) const override {
        return avatarAt(avatar, kind).spType;
    }
    int getAvatarSpUpPercent(int avatar, int kind) const override {
        return avatarAt(avatar, kind).spPercent;
    }
    int getMercenaryArmorType(int mercenary, int armor) const override {
        return find(armorTypes, std::make_pair(mercenary, armor));
    }
    int getMercenaryArmorTypeStep(int type) const override { return find(armorTypeSteps, type); }
    int getMercenaryPassiveSkillType(int mercenary, int slot) const override {
        return passiveAt(mercenary, slot).type;
    }
    int getMercenaryPassiveSkillPercent(int mercenary, int slot) const override {
        return passiveAt(mercenary, slot).percent;
    }
    std::string getString(const std::string& key) const override {
        auto it = strings.find(key);
        return it != strings.end() ? it->second : key;
    }

private:
    template <typename K>
    static int find(const std::map<K, int>& table, const K& key) {
        auto it = table.find(key);
        return it != table.end() ? it->second : 0;
    }
    Avatar avatarAt(int avatar, int kind) const {
        auto it = avatars.find({kind, avatar});
        return it != avatars.end() ? it->second : Avatar{};
    }
    Passive passiveAt(int mercenary, int slot) const {
        auto it = passives.find({mercenary, slot});
        return it != passives.end() ? it->second : Passive{};
    }
};

// Installs a FakeMasterData for the lifetime of a test.
class ScopedFakeMasterData {
public:
    ScopedFakeMasterData() : data_(std::make_shared<FakeMasterData>()) { setMasterData(data_); }
    ~ScopedFakeMasterData() { setMasterData(nullptr); }
    ScopedFakeMasterData(const ScopedFakeMasterData&) = delete;
    ScopedFakeMasterData& operator=(const ScopedFakeMasterData&) = delete;

    FakeMasterData* operator->() { return data_.get(); }
    FakeMasterData& operator*() { return *data_; }

private:
    std::shared_ptr<FakeMasterData> data_;
};
