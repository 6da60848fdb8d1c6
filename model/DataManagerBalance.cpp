// Balance formulas: monster hit points, coins, damage, costs, "Max" counts and bonuses.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "model/DataManager.h"
#include "model/MasterData.h"
#include "model/SkillKinds.h"

namespace {

// Growth factors are single-precision literals widened to double.
const double kHeroGrowth = static_cast<double>(1.03f);
// The widened float is 1.0700000524520874, not 1.07. Writing a plain double literal here would
// shift high-level costs, because the small difference is raised to the power of the level.
const double kMercenaryGrowth = static_cast<double>(1.07f);

// Monster hit-point bases by area mod 5.
constexpr std::array<int, 5> kZakoHpBase = {10, 25, 30, 40, 60};
// Both tables are indexed by area % 5 and the entry is then doubled once per five full areas. A
// boss in area 7 adds kBossHpBase[2] << 1 = 100.
constexpr std::array<int, 5> kBossHpBase = {100, 50, 50, 100, 150};

// Step of armor type 0 per armor level above 1 (every other type has 2, used in battle).
constexpr int kArmor0Step = 3;

// x × p / 100 with truncation.
BigInt percentOf(const BigInt& x, int p) {
    // The multiplication comes first so that small amounts keep their share: 15 percent of 7 is
    // 105 / 100 = 1, while dividing first would give 0.
    return x * p / 100;
}

// ceil(base × factor^exponent), in double precision while the product is finite. Beyond the
// double range the same product is carried on in 100-digit decimals, so an amount keeps
// growing instead of turning into infinity.
BigInt ceilGrowth(double base, double factor, int exponent) {
    // Only a product that overflows to infinity leaves this path. Example: base 5 and exponent 1
    // with the hero factor give just under 5.15, which is rounded up to 6.
    double v = base * std::pow(factor, exponent);
    if (std::isfinite(v)) return Utils::fromDouble(std::ceil(v));
    // Both inputs are the same doubles as above, so the curve goes on from where the double range
    // ends. Building the factor from a decimal text such as 1.07 would make a jump at the switch.
    BigDecimal d = BigDecimal(base) * boost::multiprecision::pow(BigDecimal(factor), exponent);
    return static_cast<BigInt>(boost::multiprecision::ceil(d));
}

// The amounts are passed as decimal text because the largest ones do not fit any built-in integer
// type.
template <size_t N>
std::array<BigInt, N> bigTable(const std::array<const char*, N>& texts) {
    std::array<BigInt, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = Utils::toBigInt(texts[i]);
    return out;
}

// One precomputed point of the recurrence in getEnemyHp, kept as decimal text. The regular value
// for area 500 can be checked by hand: the hundred blocks of five areas below it sum to 165 ×
// (2^100 − 1), area 500 itself adds 10 × 2^100, and together that is 175 × 2^100 − 165. For bosses
// the same sum is 550 × 2^100 − 450.
struct HpCheckpoint {
    int area;
    const char* zako;
    const char* boss;
};

// Hit points of the monster formula at areas 500, 1000 ... 5000 (regular, boss).
const std::array<HpCheckpoint, 10> kBuiltInHpCheckpoints = {{
    {500, "221838855039940145261923060940635", "697207830125526170823186762956350"},
    {1000, "281214157745323298219843366159703455441385523911988746177740635",
     "883815924342444651548079150787639431387211646580536059415756350"},
    {1500,
     "35648129585853506509697799547164117818400696889153884386132457863701672745858392"
     "3582094540635",
     "11203697869839673474476451286251579885783076165162649378498772471449097148698351"
     "88400868556350"},
    {2000,
     "45189372866520900318978585510052707800769851374511411474536538739461333385294720"
     "9060187936824024120501283055095230811340635",
     "14202374329477997243107555446016565308813381860560729320568626460973561921092626"
     "57046304944304075807289746744585011121356350"},
    {2500,
     "57284335638182482725230819694482985163791235805753633815957598941682341437081804"
     "7104572266157033227501405169722323012426613019895529943784332492328140635",
     "18003648343428780285072543332551795337191531253236856342158102524528735880225710"
     "05185798550779247286432987676270158039055069491100236966179330690174156350"},
    {3000,
     "72616522455417376773967137614595320142717809064242645749924003269586424199725892"
     "56199487335657431640004346301569776381069191514381970606788802030959699436452357"
     "06815595264166644940635",
     "22822335628845461271818243250301386330568454277333402949976115313298590462770994"
     "80519838876920907086858508837636215434050317333091476476419337781158762680027883"
     "649991870830238026956350"},
    {3500,
     "92052378277096536376717322950402251647130946549405542541219915803702812700198914"
     "38698916438485779789647220195498311880997784006437821656760473675848640791487421"
     "64142447477804683541157629756475522476319053761740635",
     "28930747458516054289825444355840707660526868915527456227240544966878026848633944"
     "52162516594952673648174840632870898019742160687737601092124720298123858534467475"
     "373019120644529005415066836377494499211288454679756350"},
    {4000,
     "11669025257539744979639740633762201145003327064052839280693451170587065166180856"
     "12516250635152522000880012734353850817078030540289470888889063587309157895258066"
     "65257641495254773103870003456745432756887782378015534679588090655838072595367854"
     "0635",
     "36674079380839198507439184848966917884296170772737494882179417964702204807996976"
     "39336787710479354859908611450826388282245238840909765650794199845828781956525352"
     "33666873270800715469305725149771360093075887473763108992991142061205371014013255"
     "6350"},
    {4500,
     "14792246871798626897865513977662464982527725129011402619582899852746869271588296"
     "06528368316485440126105088305981119960300870573166607519504301509139696230815343"
     "48271519721423567244824949399403494846785214299132753161447921970437286874751131"
     "6547702134170708026513666395340635",
     "46489918739938541679005901072653461373658564691178693947260542394347303424991787"
     "63374871851811383253473134675940662732374164658523623632727804743010473868276793"
     "80281919124474068483735555255268126661324959225845795650264897621374330177789270"
     "9149920993107939511900094385356350"},
    {5000,
     "18751400625759678116597438358550031684824584204846838130265631796481143394686382"
     "14363097162927467751723290677605718006944077504249961549576297301075572250590688"
     "54936059424042244868805588591494982864198187678313312212683972179478432285397019"
     "0563486010049959383595144879340575220539209267696510991912140635",
     "58932973395244702652163377698300099580877264643804348409406271360369307811871486"
     "73712591083486327219701770701046542307538529299071307727239791517666084216142164"
     "01227615332704198159103278430412803287480018417556124097006769706932215754104917"
     "0342384603014158062727598192213236407408943412760463117438156350"},
}};

// The result is the bonus per relic level, so callers multiply it by relicLv_ themselves.
int relicUpnum(int relic) {
    return masterData().getRelicUpnum(relic);
}

// 10^k written out.
std::string tenTo(int k) {
    // tenTo(3) gives "1000". k must not be negative, since the cast would turn it into an enormous
    // length.
    return "1" + std::string(static_cast<size_t>(k), '0');
}

}  // namespace

// --- Tables ------------------------------------------------------------------------------

const BigInt DataManager::PLAYER_INIT_DPS = 2;
// Start of the hero cost curve: going from level 1 to 2 costs exactly this amount, as the growth
// exponent and the linear part are both 0 there.
const BigInt DataManager::PLAYER_INIT_COST = 5;

// Indexed by mercenary, like the two tables below. A list shorter than kMercenaryNum would still
// compile and leave null pointers in place of the absent texts, so a new mercenary needs an entry
// in each of the three tables.
const std::array<BigInt, DataManager::kMercenaryNum> DataManager::MERCENARY_INIT_COST =
    bigTable<kMercenaryNum>({"50", "250", "1000", "4000", "20000", "100000", "400000", "2500000",
                             "15000000", "100000000", "320000000000000", "9000000000000000000",
                             "2100000000000000000000000000"});

// Damage at level 1 before bonuses. getMercenaryDmg multiplies it by the level, so the basic
// growth is linear.
const std::array<BigInt, DataManager::kMercenaryNum> DataManager::MERCENARY_INIT_DMG =
    bigTable<kMercenaryNum>({"5", "22", "74", "245", "976", "3725", "10859", "47143", "186000",
                             "782000", "131000000000", "1086000000000000",
                             "74698000000000000000000"});

// Price of the first passive skill. Later ones scale this amount by the growth factor raised to
// their unlock level. The first entries are 10.3 times the hire cost: 50 gives 515 and 250 gives
// 2575.
const std::array<BigInt, DataManager::kMercenaryNum>
    DataManager::MERCENARY_INIT_PASSIVE_SKILL_COST =
        bigTable<kMercenaryNum>({"515", "2575", "10300", "41200", "206000", "1030000", "4120000",
                                 "25750000", "154500000", "1030000000", "3296000000000000",
                                 "92700000000000000000", "21630000000000000000000000000"});

// The row is the achievement and the column is the number of goals already completed, as read by
// getAchievementGoal. Goals rise from left to right within a row.
const std::array<std::array<BigInt, DataManager::kAchievementGoalNum>, DataManager::kAchievementNum>
    DataManager::ACHIEVEMENT_GOALS = [] {
        // These are std::string and not const char* because tenTo builds its text at run time, and
        // a pointer into that temporary would dangle.
        const std::array<std::array<std::string, kAchievementGoalNum>, kAchievementNum> texts = {{
            {"100", "1000", "10000", "100000", "1000000"},
            {"10", "100", "1000", "10000", "100000"},
            {"10000", tenTo(13), tenTo(29), tenTo(43), tenTo(68)},
            {"15", "50", "150", "300", "500"},
            {"1000", tenTo(9), tenTo(23), tenTo(44), tenTo(80)},
            {"25", "50", "100", "200", "500"},
            {"300", "1000", "3000", "10000", "30000"},
            {"10", "100", "300", "1000", "1500"},
            {"5", "25", "50", "150", "250"},
            {"100", "500", "2500", "10000", "25000"},
            {"10", "500", "5000", "500000", "50000000"},
            {"5", "50", "500", "5000", "50000"},
            {"100", "10000", "100000", "1000000", "100000000"},
            {"10", "100", "1000", "10000", "100000"},
            {"10", "100", "1000", "10000", "100000"},
            {"1", "5", "25", "125", "325"},
            {"15", "50", "150", "300", "500"},
            {"15", "50", "150", "300", "500"},
            {"5", "25", "50", "100", "200"},
        }};
        std::array<std::array<BigInt, kAchievementGoalNum>, kAchievementNum> out;
        for (int i = 0; i < kAchievementNum; ++i) {
            for (int k = 0; k < kAchievementGoalNum; ++k)
                out[i][k] = Utils::toBigInt(texts[i][k]);
        }
        return out;
    }();

const std::array<int, 8>& DataManager::getPassiveSkillUnlockLvs() {
    return PASSIVE_SKILL_UNLOCK_LV;
}

// A slot outside the table is logged and answered with the last unlock level, so the caller still
// gets a value from the table.
int DataManager::getPassiveSkillUnlockLv(int n) {
    if (n < 0 || n >= static_cast<int>(PASSIVE_SKILL_UNLOCK_LV.size())) {
        eng::logError("getPassiveSkillUnlockLv: no passive skill slot %d", n);
        return PASSIVE_SKILL_UNLOCK_LV.back();
    }
    return PASSIVE_SKILL_UNLOCK_LV[n];
}

// With these points loaded, getEnemyHp needs at most 499 additions for any area up to 5000, even
// when its map is empty. The texts have to match the recurrence exactly, because a checkpoint is
// preferred to a value in the map and every later area builds on it.
void DataManager::applyBuiltInHpCheckpoints() {
    for (const HpCheckpoint& c : kBuiltInHpCheckpoints) {
        zakoHps500_.setText(c.area, c.zako);
        bossHps500_.setText(c.area, c.boss);
    }
}

// --- Monsters ----------------------------------------------------------------------------

BigInt DataManager::getEnemyHp(int area, bool boss) {
    if (area < 0) {
        eng::logError("getEnemyHp: negative area %d", area);
        area = 0;
    }
    // Regular monsters and bosses follow the same recurrence but never share values, so map,
    // checkpoints and bases are picked together here.
    std::map<int, BigInt>& hps = boss ? bossHps_ : zakoHps_;
    HpCheckpoints& checkpoints = boss ? bossHps500_ : zakoHps500_;
    const std::array<int, 5>& base = boss ? kBossHpBase : kZakoHpBase;

    // HP(a) = base(a) × 2^(a div 5) + HP(a − 1). Walk down to the nearest area whose value is
    // known (a checkpoint first, then the all-areas map), then add upwards, storing every
    // value on the way as the recursive definition would, without its depth.
    auto known = [&](int a) -> const BigInt* {
        // Checkpoints exist only at multiples of 500. Area 0 is left out because it is the start
        // of the recurrence and comes from the base table.
        if (a > 0 && a % 500 == 0) {
            if (const BigInt* hp = checkpoints.find(a)) return hp;
        }
        auto it = hps.find(a);
        return it != hps.end() ? &it->second : nullptr;
    };
    // The walk stops at the first known area, at the latest at 0. If found is still null then, not
    // even area 0 has been stored.
    int from = area;
    const BigInt* found = known(from);
    while (!found && from > 0)
        found = known(--from);

    BigInt hp;
    if (found) {
        // The value is copied before the loop stores anything, so hp does not depend on the stored
        // entry while it grows.
        hp = *found;
    } else {
        hp = base[0];
        hps.insert_or_assign(0, hp);
    }
    // Regular monsters as an example: area 4 has 10 + 25 + 30 + 40 + 60 = 165, and area 5 adds 10
    // << 1 = 20, which makes 185. When the area itself was already known, the loop does not run.
    for (int a = from + 1; a <= area; ++a) {
        // The base becomes a BigInt before the shift. Shifting the plain int would overflow once
        // the area is some 130 or higher.
        hp += BigInt(base[a % 5]) << (a / 5);
        // The end hint only saves search time, as areas are stored in rising order. If larger
        // areas are already in the map, the entry still lands in the right place.
        hps.insert_or_assign(hps.end(), a, hp);
        if (a % 500 == 0) checkpoints.set(a, hp);
    }
    return hp;
}

BigInt DataManager::getEnemyCoin() {
    const int a = area_;
    // Both exponents are integer divisions, so coins jump by half every 5 areas and tenfold every
    // 100, with only a + 1 growing in between. Area 10 gives 11 × 1.5^2 = 24.75.
    double c = (a + 1) * std::pow(1.5, a / 5) * std::pow(10.0, a / 100);
    BigInt coin;
    if (std::isfinite(c)) {
        coin = Utils::fromDouble(c);
    } else {
        // Past area 6744 the double product overflows: the same product, exactly.
        const unsigned n = static_cast<unsigned>(a / 5);
        // 1.5^n is 3^n / 2^n. The division by 2^n is left to the final shift, so the result is
        // truncated only once.
        coin = BigInt(a + 1) * Utils::pow(3, n) * Utils::pow(10, static_cast<unsigned>(a / 100));
        coin >>= n;
    }
    // The coin bonuses are added into one percentage and applied together, unlike the damage
    // bonuses, which compound one after another.
    int p = getAvatarUpCoin() + getMercenaryPassiveSkillUpPercent(passive::kCoin) +
            getSpAvatarUpPercent(6);
    if (relicLv_[21] > 0) p += relicLv_[21] * relicUpnum(21);
    return coin + percentOf(coin, p);
}

BigInt DataManager::getTotalEnemyCoin() {
    // Nine regular stages of 3 drops each and the boss stage of 10.
    return getEnemyCoin() * 37;
}

// --- Damage ------------------------------------------------------------------------------

BigInt DataManager::getPlayerTdmg(int lv) {
    // Level 0 stands for the hero's current level.
    if (lv == 0) lv = playerLv_;
    // This comes to 3 more damage per level: level 1 has 2, level 2 has 5 and level 10 has 29.
    BigInt d = PLAYER_INIT_DPS * (lv - 1) * 15 / 10 + PLAYER_INIT_DPS;

    // The share of the mercenaries' DPS is added before the percentages below, so those raise it
    // too. Asking for the total also updates maxTotalMercenaryDps_, but only when this passive is
    // open.
    const int p3 = getMercenaryPassiveSkillUpPercent(passive::kTapDps);
    if (p3 > 0) d += percentOf(getTotalMercenaryDps(), p3);

    const int p = getAvatarUpTDmg() + getMercenaryPassiveSkillUpPercent(passive::kTapDamage);
    // From here on each bonus works on the amount already raised and is truncated on its own.
    // Changing the order or merging steps changes the result.
    if (p > 0) d += percentOf(d, p);

    const int r = relicUpnum(19) * relicLv_[19];
    if (r > 0) d += percentOf(d, r);

    // Armor skill and Fury are summed before they are applied. Two running armor skills (30) and
    // Fury at level 2 (70) give 100 percent, which doubles the damage.
    int b = 0;
    if (isUsingArmorSkill(armorskill::kTapDamage))
        b += getUseArmorSkillNum(armorskill::kTapDamage) * 15;
    // An active Fury at level 0 counts as level 1 and gives 50 percent.
    if (isActiveSkill(skill::kFury)) b += 20 * std::max(skillLvs_[skill::kFury], 1) + 30;
    d += percentOf(d, b);

    // The bonus is 100 percent per opened armor, so three armors multiply the damage by 4.
    const int armor = getOpenMercenaryArmorBonus();
    if (armor > 0) d += percentOf(d, armor);
    return d;
}

BigInt DataManager::getMercenaryDmg(int m, int lv) {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryDmg: no mercenary %d", m);
        return 0;
    }
    // Level 0 gives damage 0, and none of the later factors can change that.
    BigInt d = MERCENARY_INIT_DMG[m] * lv;
    if (relicLv_[0] > 0) d += percentOf(d, relicUpnum(0) * relicLv_[0]);
    // At level 1 this adds 0 percent. War Cry then helps only through the halved attack time in
    // getMercenaryAttackSpeed. Level 3 adds 40 percent.
    if (isActiveSkill(skill::kWarCry))
        d += percentOf(d, 20 * (std::max(skillLvs_[skill::kWarCry], 1) - 1));
    const int a0 = getArmor0UpPercent();
    if (a0 > 0) d += percentOf(d, a0);
    if (isUsingArmorSkill(armorskill::kMercenaryDamage))
        d += percentOf(d, getUseArmorSkillNum(armorskill::kMercenaryDamage) * 15);

    // Every thousand levels an evolution: ×10 per evolution, and from level 1000 on ×4 for
    // every 25 levels (4^n is 2^(2n), exactly what the double power gives while it lasts).
    const int evolutions = (lv - 1) / 1000;
    // The evolution counts from the level after the thousand: level 1000 still gives 0, level 1001
    // gives 1.
    if (evolutions > 0) d *= Utils::pow(10, static_cast<unsigned>(evolutions));
    // Two bits of shift are one factor of 4. Level 1000 shifts by 2 (×4) and level 1025 by 4
    // (×16). Level 1001 has ×4 here on top of the ×10 above.
    if (lv > 999) d <<= 2 * ((lv - 1000) / 25 + 1);

    const int p1 = getMercenaryPassiveSkillUpPercent(passive::kMercenaryDamage);
    if (p1 > 0) d += percentOf(d, p1);

    // Passives of this type raise only mercenary m itself, so they are summed here from its own
    // slots and not taken from the totals over all mercenaries.
    int own = 0;
    // Slots open in order from 0, so the count is also the loop limit. The cap keeps a larger
    // stored count from reading slots that do not exist.
    const int opened = std::min(mercenaryPassiveSkills_[m], kPassiveSkillMax);
    for (int j = 0; j < opened; ++j) {
        if (masterData().getMercenaryPassiveSkillType(m, j) == passive::kOwnDamage) {
            own += masterData().getMercenaryPassiveSkillPercent(m, j);
        }
    }
    if (own > 0) d += percentOf(d, own);

    const int armor = getOpenMercenaryArmorBonus();
    if (armor > 0) d += percentOf(d, armor);
    return d;
}

float DataManager::getMercenaryAttackSpeed(int m) const {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryAttackSpeed: no mercenary %d", m);
        return 1.0f;
    }
    // Despite the name, this is the time in seconds between two attacks: a smaller value means
    // faster attacks, and halving it doubles the DPS.
    float s = MERCENARY_ATTACK_SPEEDS[m];
    if (isActiveSkill(skill::kWarCry)) s *= 0.5f;
    return s;
}

BigInt DataManager::getMercenaryDps(int m, int lv) {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryDps: no mercenary %d", m);
        return 0;
    }
    // Tenths of a second per attack, truncated in single precision (2.2 s gives 22).
    const float tenths = getMercenaryAttackSpeed(m) * 10.0f;
    // At least one tenth is kept, since t is the divisor below.
    const int t = std::max(static_cast<int>(tenths), 1);
    // Multiplying first keeps precision: damage 100 at 2.2 s gives 1000 / 22 = 45.
    return getMercenaryDmg(m, lv) * 10 / t;
}

BigInt DataManager::getTotalMercenaryDps() {
    BigInt total = 0;
    for (int m = 0; m < kMercenaryNum; ++m) {
        if (mercenaryLvs_[m] > 0) total += getMercenaryDps(m, mercenaryLvs_[m]);
    }
    // This getter also keeps the highest total ever seen, so calling it can change state.
    if (total > maxTotalMercenaryDps_) maxTotalMercenaryDps_ = total;
    return total;
}

// --- Costs -------------------------------------------------------------------------------

BigInt DataManager::getPlayerLvUpCost(int n, int from) {
    // The key holds the actual start level, so a cached cost never goes stale.
    if (from == 0) from = playerLv_;
    // A start level of 0 has to be replaced before the key is built, otherwise the entry for
    // "current level" would become wrong after the next level-up.
    const auto key = std::make_pair(n, from);
    if (auto it = playerLvUpCosts_.find(key); it != playerLvUpCosts_.end()) return it->second;

    const double init = Utils::toDouble(PLAYER_INIT_COST);
    BigInt sum = 0;
    // Each step costs the rounded-up exponential part plus lv − 1. From level 1, two levels cost 5
    // + (6 + 1) = 12. With n = 0 the sum is 0.
    for (int lv = from; lv < from + n; ++lv) {
        sum += ceilGrowth(init, kHeroGrowth, lv - 1) + (lv - 1);
    }
    playerLvUpCosts_.emplace(key, sum);
    return sum;
}

int DataManager::getPlayerMaxUpLv() {
    const int lv = playerLv_;
    // Shortcut for rich players that avoids the search. Coins that exactly match the price go
    // through the loop, which also ends at kMaxUpLv.
    if (coin_ > getPlayerLvUpCost(kMaxUpLv, lv)) return kMaxUpLv;
    BigInt total = 0;
    for (int k = 0; k < kMaxUpLv; ++k) {
        total += getPlayerLvUpCost(1, lv + k);
        // Coins equal to the total still pay for the level. At level 1 with 12 coins the totals
        // are 5, 12 and 20, so the answer is 2 if kMaxUpLv allows it.
        if (total > coin_) return k;
    }
    return kMaxUpLv;
}

// The hire cost is returned from the table because large amounts such as 2.1e27 lose digits when
// they pass through a double. From level 1 on the level is the exponent: mercenary 0 pays 50 ×
// 1.07, rounded up to 54, for level 2.
BigInt DataManager::mercenaryLevelCost(int m, int fromLv) const {
    // Hiring (level 0 to 1) costs exactly the hire cost.
    if (fromLv == 0) return MERCENARY_INIT_COST[m];
    return ceilGrowth(Utils::toDouble(MERCENARY_INIT_COST[m]), kMercenaryGrowth, fromLv);
}

BigInt DataManager::getMercenaryLvUpCost(int m, int n) {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryLvUpCost: no mercenary %d", m);
        return 0;
    }
    // Unlike the hero's key, this one does not contain the level. The cached sum is only right
    // while mercenaryLvs_[m] stays the same, so code that changes a level has to empty this cache.
    const auto key = std::make_pair(m, n);
    if (auto it = mercenaryLvUpCosts_.find(key); it != mercenaryLvUpCosts_.end()) {
        return it->second;
    }
    const int lv = mercenaryLvs_[m];
    BigInt sum = 0;
    for (int p = lv; p < lv + n; ++p)
        sum += mercenaryLevelCost(m, p);
    mercenaryLvUpCosts_.emplace(key, sum);
    return sum;
}

int DataManager::getMercenaryMaxUpLv(int m) {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryMaxUpLv: no mercenary %d", m);
        return 0;
    }
    const int lv = mercenaryLvs_[m];
    auto count = mercenaryMaxUpCounts_.find(m);
    if (count != mercenaryMaxUpCounts_.end()) {
        // At the cap more coins cannot raise the answer. This also covers the one case where the
        // stored total is fully paid for instead of being the first unaffordable sum.
        if (count->second >= kMaxUpLv) return count->second;
        // A count that ends at an evolution stays what it is while the coins only grow (a
        // payment or a level change empties the cache), so more coins need no new search.
        if ((lv + count->second) % 1000 == 0) return count->second;
        // The stored total includes the first level that was too expensive. Below that sum the old
        // count holds, and on reaching it the search runs again.
        auto total = mercenaryMaxUpTotals_.find(m);
        if (total != mercenaryMaxUpTotals_.end() && coin_ < total->second) return count->second;
    }

    // Add level costs until the coins no longer cover them; never cross a multiple of 1000
    // (an evolution is bought alone), which also makes an unhired mercenary answer 0.
    BigInt total = 0;
    int k = 0;
    // The cost is added before the checks, so total ends up holding the first sum that did not
    // fit. From level 998 with enough coins, levels 998 and 999 are counted, the check at 1000
    // stops the loop, and the answer is 2.
    for (;;) {
        total += mercenaryLevelCost(m, lv + k);
        if (coin_ < total || (lv + k) % 1000 == 0) break;
        if (++k == kMaxUpLv) break;
    }
    mercenaryMaxUpTotals_.insert_or_assign(m, total);
    mercenaryMaxUpCounts_.insert_or_assign(m, k);
    return k;
}

BigInt DataManager::getSkillLvUpCost(int s) const {
    if (s < 0 || s >= kSkillNum) {
        eng::logError("getSkillLvUpCost: no skill %d", s);
        return 0;
    }
    // Skill 6 has no upgrade price, whatever its level is.
    if (s == 6) return 0;
    // 1000^level in double precision (exact up to level 7), taken exactly.
    const int lv = skillLvs_[s];
    // Level 0 gives factor 1, so the first purchase costs SKILL_INIT_COST. The double stays finite
    // up to level 102, and from there on the integer power takes over.
    const double f = std::pow(1000.0, lv);
    const BigInt factor =
        std::isfinite(f) ? Utils::fromDouble(f) : Utils::pow(1000, static_cast<unsigned>(lv));
    return factor * SKILL_INIT_COST[s];
}

int DataManager::getNextFriendUpgradeLv(int m) const {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getNextFriendUpgradeLv: no mercenary %d", m);
        return PASSIVE_SKILL_UNLOCK_LV.back();
    }
    // The number of opened skills is the index of the next one. With all of them open, the index
    // is kPassiveSkillMax, the entry after the last slot's level.
    const int n = std::clamp(mercenaryPassiveSkills_[m], 0, kPassiveSkillMax);
    return PASSIVE_SKILL_UNLOCK_LV[n];
}

BigInt DataManager::getMercenaryPassiveSkillCost(int m) const {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getMercenaryPassiveSkillCost: no mercenary %d", m);
        return 0;
    }
    const int n = mercenaryPassiveSkills_[m];
    if (n <= 0) return MERCENARY_INIT_PASSIVE_SKILL_COST[m];
    // Without this check a full mercenary would still get a price, because getNextFriendUpgradeLv
    // answers even when nothing is left.
    if (n >= kPassiveSkillMax) {
        // All seven are open: there is nothing left to buy.
        eng::logWarn("getMercenaryPassiveSkillCost: mercenary %d has every passive skill", m);
        return 0;
    }
    // The exponent is the level at which the next skill unlocks, not the number of skills, so
    // prices rise steeply from slot to slot.
    return ceilGrowth(Utils::toDouble(MERCENARY_INIT_PASSIVE_SKILL_COST[m]), kMercenaryGrowth,
                      getNextFriendUpgradeLv(m));
}

int DataManager::getShowMercenaryPassiveSkillNo(int m) const {
    if (m < 0 || m >= kMercenaryNum) {
        eng::logError("getShowMercenaryPassiveSkillNo: no mercenary %d", m);
        return 0;
    }
    const int lv = mercenaryLvs_[m];
    int i = 0;
    // The loop ends at the first unlock level above lv, which requires the table to be in
    // ascending order. The result counts from 1: a mercenary below the first unlock level gets 1.
    while (i < static_cast<int>(PASSIVE_SKILL_UNLOCK_LV.size()) &&
           PASSIVE_SKILL_UNLOCK_LV[i] <= lv) {
        ++i;
    }
    return std::min(i + 1, kPassiveSkillMax);
}

int DataManager::getRelicPrice() const {
    // The price depends on how many different relics are owned, not on their levels.
    const int n = static_cast<int>(
        std::count_if(relicLv_.begin(), relicLv_.end(), [](int lv) { return lv > 0; }));
    if (n == 0) return 1;
    int price = 3;
    // Each step truncates and the next one starts from the truncated price. From one relic on the
    // prices are 3, 4, 5, 7, 10, so a closed formula with a power would give other numbers.
    for (int i = 1; i < n; ++i)
        price = static_cast<int>(price * 1.45);
    return price;
}

// --- Critical hits -----------------------------------------------------------------------

int DataManager::getCriticalPer() {
    int per = 2;
    // Hawk Eye replaces the base chance of 2 instead of adding to it: level 1 gives 15 percent.
    // The sources below are added on top.
    if (isActiveSkill(skill::kHawkEye)) per = 2 * std::max(skillLvs_[skill::kHawkEye], 1) + 13;
    if (isUsingArmorSkill(armorskill::kCritical))
        per += 5 * getUseArmorSkillNum(armorskill::kCritical);
    if (relicLv_[20] > 0) per += relicLv_[20];
    return per + getMercenaryPassiveSkillUpPercent(passive::kCritical);
}

int DataManager::getCriticalDmgPer() {
    // This is the extra damage of a critical hit, so the base of 100 means double damage.
    int per = 100;
    if (isUsingArmorSkill(armorskill::kCriticalDamage))
        per += 30 * getUseArmorSkillNum(armorskill::kCriticalDamage);
    return per + getMercenaryPassiveSkillUpPercent(passive::kCriticalDamage) +
           getAvatarUpCriticalDmg();
}

// --- Avatar, passive and armor bonuses ---------------------------------------------------

int DataManager::avatarUpPercent(int kind) const {
    int sum = 0;
    // Every owned avatar of the kind counts, whether selected or not. kind is used as an index
    // unchecked, so callers must pass a valid one.
    for (int i = 0; i < kAvatarNum[kind]; ++i) {
        if (hasAvatar(i, kind)) sum += masterData().getAvatarUpPercent(i, kind);
    }
    return sum;
}

int DataManager::getAvatarUpTDmg() const {
    return avatarUpPercent(0);
}

int DataManager::getAvatarUpCriticalDmg() const {
    return avatarUpPercent(1);
}

int DataManager::getAvatarUpCoin() const {
    return avatarUpPercent(2);
}

int DataManager::getSpAvatarUpPercent(int t) const {
    std::array<int, kSpAvatarTypeNum> sums{};
    for (int kind = 0; kind < kAvatarKindNum; ++kind) {
        // Here only the avatar selected for each kind counts, in contrast to avatarUpPercent. A
        // type outside the range means that it adds nothing.
        const int i = avatarNo_[kind];
        const int type = masterData().getAvatarSpType(i, kind);
        if (type >= 0 && type < kSpAvatarTypeNum) {
            sums[type] += masterData().getAvatarSpUpPercent(i, kind);
        }
    }
    return t >= 0 && t < kSpAvatarTypeNum ? sums[t] : 0;
}

int DataManager::getMercenaryPassiveSkillUpPercent(int t) {
    if (t < 0 || t >= kPassiveTypeNum) {
        eng::logError("getMercenaryPassiveSkillUpPercent: no passive type %d", t);
        return 0;
    }
    // A negative entry marks the cache as empty. One pass fills the totals of all types, so code
    // that opens a passive skill has to set the entries negative again.
    if (passiveSkillUpPercents_[t] < 0) {
        std::array<int, kPassiveTypeNum> totals{};
        for (int m = 0; m < kMercenaryNum; ++m) {
            const int opened = std::min(mercenaryPassiveSkills_[m], kPassiveSkillMax);
            for (int j = 0; j < opened; ++j) {
                const int type = masterData().getMercenaryPassiveSkillType(m, j);
                // Type 0 is not summed, so a query for it gives 0.
                if (type > 0 && type < kPassiveTypeNum) {
                    totals[type] += masterData().getMercenaryPassiveSkillPercent(m, j);
                }
            }
        }
        passiveSkillUpPercents_ = totals;
    }
    return passiveSkillUpPercents_[t];
}

int DataManager::getArmor0UpPercent() {
    if (armor0UpPercent_ < 0) {
        int sum = 0;
        for (int m = 0; m < kMercenaryNum; ++m) {
            const int k = mercenaryArmorNo_[m];
            const int lv = getMercenaryArmorLv(m, k);
            // Only the armor being worn counts, and its first level adds nothing: level 4 gives 3
            // × 3 = 9 percent. The result is cached until armor0UpPercent_ is made negative, which
            // a change of armor or armor level requires.
            if (lv >= 1 &&
                masterData().getMercenaryArmorType(m, k) == armorskill::kAllMercenaryType) {
                sum += kArmor0Step * (lv - 1);
            }
        }
        armor0UpPercent_ = sum;
    }
    return armor0UpPercent_;
}

int DataManager::getOpenMercenaryArmorNum() {
    if (openMercenaryArmorNum_ < 0) {
        int n = 0;
        for (int m = 0; m < kMercenaryNum; ++m) {
            // Armor 0 of each mercenary is not counted. The count is cached in the same way, with
            // a negative value meaning unknown.
            for (int k = 1; k < kMercenaryArmorNum; ++k) {
                if (hasMercenaryArmor(m, k)) ++n;
            }
        }
        openMercenaryArmorNum_ = n;
    }
    return openMercenaryArmorNum_;
}

int DataManager::getOpenMercenaryArmorBonus() {
    return 100 * getOpenMercenaryArmorNum();
}

// --- Prestige payout and achievement goals -----------------------------------------------

int DataManager::getPrestigeLevelBonus() {
    return getTotalLevel() / 1000;
}

int DataManager::getPrestigeAreaBonus(int area) const {
    // The bonus starts at area 59 with 10 and grows by 10 every ten areas: area 68 still gives 10,
    // area 69 gives 20.
    if (area <= 58) return 0;
    return 10 * ((area - 59) / 10) + 10;
}

BigInt DataManager::getAchievementGoal(int i) const {
    if (i < 0 || i >= kAchievementNum) {
        eng::logError("getAchievementGoal: no achievement %d", i);
        return 0;
    }
    // A completed achievement keeps its last goal.
    const int lv = std::clamp(achievementLvs_[i], 0, kAchievementGoalNum - 1);
    return ACHIEVEMENT_GOALS[i][lv];
}
