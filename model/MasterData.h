#pragma once
// The master-data numbers and texts that the model's rules read. By default they come from
// TranslateManager; tests install small fixed tables instead.

#include <memory>
#include <string>

class MasterData {
public:
    virtual ~MasterData() = default;

    virtual int getRelicUpnum(int relic) const = 0;
    virtual int getAvatarUpPercent(int avatar, int kind) const = 0;
    virtual int getAvatarSpType(int avatar, int kind) const = 0;
    virtual int getAvatarSpUpPercent(int avatar, int kind) const = 0;
    virtual int getMercenaryArmorType(int mercenary, int armor) const = 0;
    // Percent an armor effect of this type gains per armor level.
    virtual int getMercenaryArmorTypeStep(int type) const = 0;
    virtual int getMercenaryPassiveSkillType(int mercenary, int slot) const = 0;
    virtual int getMercenaryPassiveSkillPercent(int mercenary, int slot) const = 0;
    // A localized text by key.
    virtual std::string getString(const std::string& key) const = 0;
};

// The source in use (TranslateManager unless another was installed).
const MasterData& masterData();
// Installs a source; nullptr restores TranslateManager. Returns the previous one.
std::shared_ptr<const MasterData> setMasterData(std::shared_ptr<const MasterData> data);
