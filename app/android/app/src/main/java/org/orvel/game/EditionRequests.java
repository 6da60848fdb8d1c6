package org.orvel.game;

import android.util.Log;
import java.util.function.IntConsumer;

/**
 * Routes the game's requests to the edition's services and sends the numbered answers
 * back. The services are behind {@link Platform}, so the routing is the same whatever
 * backs them (the activity, or a host of its own).
 */
public final class EditionRequests implements KivActivity.Requests {
    private static final String TAG = "Orvel";

    /** Answers 41 to 43: the welcome reward shows 1 to 3 pages. */
    static final int ANSWER_WELCOME_LEVEL_0 = 40;
    /** Answers 52 to 60: automatic taps every 2 to 10 frames. */
    static final int ANSWER_PACE_0 = 50;
    /** Answers 44 to 46: automatic taps every 2 to 4 frames. */
    static final int ANSWER_SHORT_PACE_0 = 42;
    /** Answer: the player confirmed leaving; the game saves and ends. */
    static final int ANSWER_QUIT = 50;
    /** Answer: the battle scene shows the promotional buttons ("TapTap", "TapTap2"). */
    static final int ANSWER_PROMOTIONS = 98;
    /** Answer: the back key asks before leaving (request "Quite") instead of leaving. */
    static final int ANSWER_ASK_BEFORE_QUIT = 99;

    /** The services the requests reach. */
    public interface Platform {
        /** Runs {@code task} on the UI thread. */
        void onUiThread(Runnable task);

        /** Plays the rewarded video of {@code request}. */
        void showVideo(String request, RewardedVideos.Listener listener);

        /** Asks whether to leave; {@code onQuit} runs when the player says yes. */
        void askBeforeQuit(Runnable onQuit);

        /** Reminder {@code id} with {@code text} in {@code delaySeconds} seconds. */
        void scheduleReminder(String text, int delaySeconds, int id);

        /** Drops reminder {@code id}. */
        void cancelReminder(int id);

        /** Opens the web page at {@code address}. */
        void openPage(String address);

        /** Offers the share sheet for the game; {@code onShared} runs once it was offered. */
        void shareGame(Runnable onShared);
    }

    /** The answer to a share ({@code AbstractActivity.callbackShare} in the app). */
    public interface ShareAnswer {
        void shared();
    }

    private final EditionSettings settings;
    private final Platform platform;
    private final IntConsumer answers;
    private final ShareAnswer shareAnswer;

    public EditionRequests(EditionSettings settings, Platform platform, IntConsumer answers,
                           ShareAnswer shareAnswer) {
        this.settings = settings;
        this.platform = platform;
        this.answers = answers;
        this.shareAnswer = shareAnswer;
    }

    /** The answer that sets the auto-tap pace, or 0 when the game's own pace stays. */
    public static int paceAnswer(int pace) {
        return pace >= 2 && pace <= 10 ? ANSWER_PACE_0 + pace : 0;
    }

    /**
     * The answer for the strength a rewarded network gives the auto-tap video's reward
     * (3 fastest: a tap every 2 frames; 1: every 4), or 0 for any other amount.
     */
    public static int strengthAnswer(int amount) {
        return amount >= 1 && amount <= 3 ? ANSWER_SHORT_PACE_0 + 5 - amount : 0;
    }

    @Override
    public void call(String request) {
        platform.onUiThread(() -> handle(request));
    }

    @Override
    public void showReminder(String text, int delaySeconds, int id) {
        platform.scheduleReminder(text, delaySeconds, id);
    }

    @Override
    public void cancelReminder(int id) {
        platform.cancelReminder(id);
    }

    private void handle(String request) {
        switch (request) {
            case "Start":
                announce();
                break;
            case "Quite":
                platform.askBeforeQuit(() -> answers.accept(ANSWER_QUIT));
                break;
            case "TapTap":
                if (settings.promotions()) platform.openPage(settings.eventsPage);
                break;
            case "TapTap2":
                if (settings.promotions()) platform.shareGame(shareAnswer::shared);
                break;
            case VideoRequests.AUTO_TAP:
                platform.showVideo(request, (watched, amount) -> {
                    int strength = watched ? strengthAnswer(amount) : 0;
                    if (strength != 0) answers.accept(strength);
                    send(VideoRequests.answerFor(request, watched));
                });
                break;
            default:
                if (VideoRequests.answersFor(request) != null) {
                    platform.showVideo(request, (watched, amount) ->
                            send(VideoRequests.answerFor(request, watched)));
                } else {
                    Log.i(TAG, "request " + request + " has nothing to do in this edition");
                }
        }
    }

    // What the game learns of this edition at each start.
    private void announce() {
        if (settings.welcomeLevel > 0) answers.accept(ANSWER_WELCOME_LEVEL_0 + settings.welcomeLevel);
        send(paceAnswer(settings.autoTapPace));
        if (settings.promotions()) answers.accept(ANSWER_PROMOTIONS);
        answers.accept(ANSWER_ASK_BEFORE_QUIT);
    }

    private void send(int code) {
        if (code != VideoRequests.NONE) answers.accept(code);
    }
}
