package org.orvel.game;

/**
 * What this edition announces to the game when it starts: the size of the welcome reward,
 * the pace of the automatic taps, and whether the battle scene shows the promotional
 * buttons.
 */
public final class EditionSettings {
    /** The welcome reward's pages (0: no reward, 1 to 3). */
    public final int welcomeLevel;
    /** Frames per automatic tap (1: the game's own pace, 2 to 10: slower). */
    public final int autoTapPace;
    /** The promotional buttons: the store page and sharing the game. */
    public final boolean promotions;

    public EditionSettings(int welcomeLevel, int autoTapPace, boolean promotions) {
        if (welcomeLevel < 0 || welcomeLevel > 3) {
            throw new IllegalArgumentException("welcome level " + welcomeLevel + " is not 0 to 3");
        }
        if (autoTapPace < 1 || autoTapPace > 10) {
            throw new IllegalArgumentException("auto-tap pace " + autoTapPace + " is not 1 to 10");
        }
        this.welcomeLevel = welcomeLevel;
        this.autoTapPace = autoTapPace;
        this.promotions = promotions;
    }

    /** This build's settings. */
    public static EditionSettings standard() {
        return new EditionSettings(3, 1, true);
    }
}
