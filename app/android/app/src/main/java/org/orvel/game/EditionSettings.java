package org.orvel.game;

/**
 * What this edition announces to the game when it starts: the size of the welcome reward,
 * the pace of the automatic taps, and the page of its events, whose presence shows the
 * battle scene's two promotional buttons (the events page and sharing the game).
 */
public final class EditionSettings {
    /** The welcome reward's pages (0: no reward, 1 to 3). */
    public final int welcomeLevel;
    /** Frames per automatic tap (1: the game's own pace, 2 to 10: slower). */
    public final int autoTapPace;
    /** The edition's events page (an https address), or null: no promotional buttons. */
    public final String eventsPage;

    public EditionSettings(int welcomeLevel, int autoTapPace, String eventsPage) {
        if (welcomeLevel < 0 || welcomeLevel > 3) {
            throw new IllegalArgumentException("welcome level " + welcomeLevel + " is not 0 to 3");
        }
        if (autoTapPace < 1 || autoTapPace > 10) {
            throw new IllegalArgumentException("auto-tap pace " + autoTapPace + " is not 1 to 10");
        }
        if (eventsPage != null && !eventsPage.startsWith("https://")) {
            throw new IllegalArgumentException("the events page must be an https address");
        }
        this.welcomeLevel = welcomeLevel;
        this.autoTapPace = autoTapPace;
        this.eventsPage = eventsPage;
    }

    /** True when the battle scene shows the promotional buttons. */
    public boolean promotions() {
        return eventsPage != null;
    }

    /** This build's settings: three welcome pages, the game's own pace, no events page. */
    public static EditionSettings standard() {
        return new EditionSettings(3, 1, null);
    }
}
