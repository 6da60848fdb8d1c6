/*
 * Gives the model's rules their master data through one replaceable, process-wide source. The
 * default source keeps no data and forwards each query to the TranslateManager singleton, while
 * setMasterData swaps the shared pointer that masterData() reads through.
 */
#include "model/MasterData.h"

#include "support/text/TranslateManager.h"

namespace {

// The game's tables, read through TranslateManager.
class TranslatedMasterData final : public MasterData {
public:
    int getRelicUpnum(int relic) const override { return tm()->getRelicUpnum(relic); }
    int getAvatarUpPercent(int avatar, int kind) const override {
        return tm()->getAvatarUpPercent(avatar, kind);
    }
    int getAvatarSpType(int avatar, int kind) const override {
        return tm()->getAvatarSpType(avatar, kind);
    }
    int getAvatarSpUpPercent(int avatar, int kind) const override {
        return tm()->getAvatarSpUpPercent(avatar, kind);
    }
    int getMercenaryArmorType(int mercenary, int armor) const override {
        return tm()->getMercenaryArmorType(mercenary, armor);
    }
    int getMercenaryArmorTypeStep(int type) const override {
        // The type's detail is a pair, and only its second half is the step per level.
        return tm()->getMercenaryArmorTypeDetail(type).second;
    }
    int getMercenaryPassiveSkillType(int mercenary, int slot) const override {
        return tm()->getMercenaryPassiveSkillType(mercenary, slot);
    }
    int getMercenaryPassiveSkillPercent(int mercenary, int slot) const override {
        return tm()->getMercenaryPassiveSkillPercent(mercenary, slot);
    }
    std::string getString(const std::string& key) const override { return tm()->getString(key); }

private:
    static TranslateManager* tm() { return TranslateManager::getInstance(); }
};

// Built on first use and never left null, which lets masterData() dereference it unchecked.
std::shared_ptr<const MasterData>& current() {
    static std::shared_ptr<const MasterData> data = std::make_shared<TranslatedMasterData>();
    return data;
}

}  // namespace

const MasterData& masterData() {
    return *current();
}

// A reference taken earlier from masterData() stays valid after a swap only while something owns
// the old source, such as the returned pointer.
std::shared_ptr<const MasterData> setMasterData(std::shared_ptr<const MasterData> data) {
    std::shared_ptr<const MasterData> old = current();
    current() = data ? std::move(data) : std::make_shared<TranslatedMasterData>();
    return old;
}
