package org.orvel.harness;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;
import org.orvel.game.AbstractActivity;
import org.orvel.game.CloudSaves;
import org.orvel.game.EditionRequests;
import org.orvel.game.EditionSettings;
import org.orvel.game.FileCloudStore;
import org.orvel.game.KivActivity;
import org.orvel.game.RewardedVideos;
import org.orvel.game.TextClipboard;

/**
 * The Java half of the JNI tests: loads the game's natives and puts the app's own request
 * routing, cloud saves and clipboard routing in place, with the platform's services (video
 * network, dialogs, alarms, store page, share sheet, clipboard) replaced by stand-ins that
 * record each call. What runs on the UI thread or a worker runs on a thread of its own.
 */
public final class JniHarness implements KivActivity.Requests {
    private static final List<String> CALLS = new ArrayList<>();
    private static volatile EditionRequests router;
    // How the stand-in network ends a video: 0 never, 1 watched, 2 not watched.
    private static volatile int videoEnd;
    private static volatile int rewardAmount;
    private static volatile boolean quitYes;
    private static volatile String clipboard = "";

    private JniHarness() {}

    /** Loads the natives (the test binary itself) and takes over the game's requests. */
    public static void install(String library) {
        System.loadLibrary(library);
        KivActivity.setRequests(new JniHarness());
        configure(0, 1, null);
        AbstractActivity.setClipboard(new HeldClipboard());
    }

    /** The edition's settings for the following requests; the stand-ins back to their start. */
    public static void configure(int welcomeLevel, int autoTapPace, String eventsPage) {
        router = new EditionRequests(new EditionSettings(welcomeLevel, autoTapPace, eventsPage),
                                     new Services(), JniHarness::answerFromUi, () -> {
                                         record("callbackShare");
                                         AbstractActivity.callbackShare();
                                     });
        videoEnd = 0;
        rewardAmount = 0;
        quitYes = false;
    }

    /** How videos end from now on (0 never, 1 watched, 2 not watched) and their reward. */
    public static void setVideos(int end, int amount) {
        videoEnd = end;
        rewardAmount = amount;
    }

    /** What the player answers the exit question. */
    public static void setQuitAnswer(boolean yes) {
        quitYes = yes;
    }

    /** The cloud saves in {@code folder} (null: a build without a cloud). */
    public static void useCloud(String folder) {
        FileCloudStore store = folder == null ? null : new FileCloudStore(new File(folder));
        AbstractActivity.setCloudSaves(
                new CloudSaves(store, JniHarness::onAnotherThread, CloudSaves.NATIVES));
    }

    public static void setClipboardText(String text) {
        clipboard = text;
    }

    public static String clipboardText() {
        return clipboard;
    }

    @Override
    public void call(String request) {
        record("KivCallJava " + request);
        if ("Throw".equals(request)) throw new IllegalStateException("a request that fails");
        router.call(request);
    }

    @Override
    public void showReminder(String text, int delaySeconds, int id) {
        record("showLocalNotification " + text + " " + delaySeconds + " " + id);
        router.showReminder(text, delaySeconds, id);
    }

    @Override
    public void cancelReminder(int id) {
        record("cancelLocalNotification " + id);
        router.cancelReminder(id);
    }

    private static void answerFromUi(int code) {
        record("answer " + code);
        KivActivity.KivCallC(code);
    }

    /** The platform's services, recording what reaches them. */
    private static final class Services implements EditionRequests.Platform {
        @Override
        public void onUiThread(Runnable task) {
            onAnotherThread(task);
        }

        @Override
        public void showVideo(String request, RewardedVideos.Listener listener) {
            record("video " + request);
            if (videoEnd != 0) listener.onFinished(videoEnd == 1, rewardAmount);
        }

        @Override
        public void askBeforeQuit(Runnable onQuit) {
            record("exit question");
            if (quitYes) onQuit.run();
        }

        @Override
        public void scheduleReminder(String text, int delaySeconds, int id) {
            record("alarm " + id + " in " + delaySeconds + " s: " + text);
        }

        @Override
        public void cancelReminder(int id) {
            record("alarm " + id + " cancelled");
        }

        @Override
        public void openPage(String address) {
            record("page " + address);
        }

        @Override
        public void shareGame(Runnable onShared) {
            record("share sheet");
            onShared.run();
        }
    }

    /** The clipboard as a text held here, read on a thread of its own. */
    private static final class HeldClipboard implements TextClipboard {
        @Override
        public void setText(String text) {
            clipboard = text;
        }

        @Override
        public void requestText(Consumer<String> done) {
            onAnotherThread(() -> done.accept(clipboard));
        }
    }

    /** The calls recorded since the last take, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", CALLS);
        CALLS.clear();
        return all;
    }

    private static synchronized void record(String call) {
        CALLS.add(call);
    }

    /** Runs {@code body} on a new thread and waits for it to end. */
    private static void onAnotherThread(Runnable body) {
        Thread thread = new Thread(body, "harness-ui");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static void answer(int code) {
        onAnotherThread(() -> KivActivity.KivCallC(code));
    }

    public static void cloudLoad(int status, String saveTime, String loadCount, String payload) {
        onAnotherThread(
                () -> AbstractActivity.callbackCloudLoad(status, saveTime, loadCount, payload));
    }

    /** The four callbacks that only log, with the texts null. */
    public static void otherCallbacks(int status) {
        onAnotherThread(() -> {
            AbstractActivity.callbackShare();
            AbstractActivity.didCompleteShowMovie();
            AbstractActivity.callbackCloudSaveTime(status, null, null);
            AbstractActivity.callbackCloudSave(status, null);
        });
    }
}
