package org.orvel.game;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

/**
 * The edition's activity: it receives the game's requests by name and its reminders
 * through static methods, hands them to the installed {@link Requests} (the activity's own
 * {@link EditionRequests}, or a host's), and sends numbered answers back through
 * {@link #KivCallC}.
 */
public class KivActivity extends AbstractActivity {
    private static final String TAG = "Orvel";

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

    /** What this edition announces at the start. */
    protected EditionSettings editionSettings() {
        return EditionSettings.standard();
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        videos = createRewardedVideos();
        videos.start(this);
        Reminders.requestPermission(this);
        own = new EditionRequests(editionSettings(), new ActivityPlatform(),
                                  KivActivity::KivCallC, AbstractActivity::callbackShare);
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

    /** The edition's services as this activity provides them. */
    private final class ActivityPlatform implements EditionRequests.Platform {
        @Override
        public void onUiThread(Runnable task) {
            runOnUiThread(task);
        }

        @Override
        public void showVideo(String request, RewardedVideos.Listener listener) {
            videos.show(KivActivity.this, request, listener);
        }

        @Override
        public void askBeforeQuit(Runnable onQuit) {
            ExitDialog.show(KivActivity.this, onQuit);
        }

        @Override
        public void scheduleReminder(String text, int delaySeconds, int id) {
            Reminders.schedule(KivActivity.this, text, delaySeconds, id);
        }

        @Override
        public void cancelReminder(int id) {
            Reminders.cancel(KivActivity.this, id);
        }

        @Override
        public void openPage(String address) {
            start(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
        }

        @Override
        public void shareGame(Runnable onShared) {
            Intent send = new Intent(Intent.ACTION_SEND)
                    .setType("text/plain")
                    .putExtra(Intent.EXTRA_TEXT, getString(R.string.share_text)
                            + " https://play.google.com/store/apps/details?id=" + getPackageName());
            if (start(Intent.createChooser(send, getString(R.string.share_title)))) onShared.run();
        }

        private boolean start(Intent intent) {
            try {
                startActivity(intent);
                return true;
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "nothing on this phone opens " + intent);
                return false;
            }
        }
    }
}
