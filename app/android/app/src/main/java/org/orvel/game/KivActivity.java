package org.orvel.game;

import android.os.Bundle;
import android.util.Log;

/**
 * The edition's activity: it answers the game's requests by name (the start, rewarded
 * videos, the exit question), posts its local reminders, and sends numbered answers back
 * through {@link #KivCallC}.
 */
public class KivActivity extends AbstractActivity {
    private static final String TAG = "Orvel";

    /** Answer: the player confirmed leaving; the game saves and ends. */
    static final int ANSWER_QUIT = 50;
    /** Answer: the back key asks before leaving (request "Quite") instead of leaving. */
    static final int ANSWER_ASK_BEFORE_QUIT = 99;
    /** Answers 41 to 43: the welcome reward shows 1 to 3 pages. */
    static final int ANSWER_WELCOME_LEVEL_0 = 40;
    /** The welcome reward this edition announces at the start (1 to 3; 0 for none). */
    static final int WELCOME_LEVEL = 3;

    /** What handles the game's requests: the running activity, or a host of its own. */
    public interface Requests {
        /** A request by name ("Start", "Quite", "KivADOKPig", ...). */
        void call(String request);

        /** Reminder {@code id} with {@code text} in {@code delaySeconds} seconds. */
        void showReminder(String text, int delaySeconds, int id);

        /** Drops reminder {@code id}. */
        void cancelReminder(int id);
    }

    private static volatile Requests requests;

    private RewardedVideos videos;
    private Requests own;

    /** An answer to the game; handled on the game's main thread whatever thread sends it. */
    public static native void KivCallC(int code);

    /** A request of the game, called on the game's thread. */
    public static void KivCallJava(String request) {
        Requests handler = requests;
        if (handler != null) handler.call(request);
    }

    /** A reminder of the game, called on the game's thread. */
    public static void showLocalNotification(String text, int delaySeconds, int id) {
        Requests handler = requests;
        if (handler != null) handler.showReminder(text, delaySeconds, id);
    }

    /** A reminder the game drops, called on the game's thread. */
    public static void cancelLocalNotification(int id) {
        Requests handler = requests;
        if (handler != null) handler.cancelReminder(id);
    }

    /**
     * Installs the handler of the game's requests (null: they are dropped) and returns the
     * one before.
     */
    public static synchronized Requests setRequests(Requests handler) {
        Requests before = requests;
        requests = handler;
        return before;
    }

    /** The rewarded video network of this build. */
    protected RewardedVideos createRewardedVideos() {
        return new NoRewardedVideos();
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        videos = createRewardedVideos();
        videos.start(this);
        Reminders.requestPermission(this);
        own = new ActivityRequests();
        setRequests(own);
    }

    @Override
    protected void onDestroy() {
        synchronized (KivActivity.class) {
            if (requests == own) requests = null;
        }
        if (videos != null) videos.stop();
        super.onDestroy();
    }

    /** The requests as this activity answers them, on the UI thread. */
    private final class ActivityRequests implements Requests {
        @Override
        public void call(String request) {
            runOnUiThread(() -> handle(request));
        }

        @Override
        public void showReminder(String text, int delaySeconds, int id) {
            Reminders.schedule(KivActivity.this, text, delaySeconds, id);
        }

        @Override
        public void cancelReminder(int id) {
            Reminders.cancel(KivActivity.this, id);
        }
    }

    private void handle(String request) {
        if ("Start".equals(request)) {
            if (WELCOME_LEVEL > 0) KivCallC(ANSWER_WELCOME_LEVEL_0 + WELCOME_LEVEL);
            KivCallC(ANSWER_ASK_BEFORE_QUIT);
        } else if ("Quite".equals(request)) {
            ExitDialog.show(this, () -> KivCallC(ANSWER_QUIT));
        } else if (!VideoRequests.play(this, videos, request, KivActivity::KivCallC)) {
            Log.i(TAG, "request " + request + " has nothing to do in this edition");
        }
    }
}
