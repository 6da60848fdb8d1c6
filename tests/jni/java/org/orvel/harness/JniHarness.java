package org.orvel.harness;

import java.util.ArrayList;
import java.util.List;
import org.orvel.game.AbstractActivity;
import org.orvel.game.KivActivity;
import org.orvel.game.VideoRequests;

/**
 * The Java half of the JNI tests: loads the game's natives, stands in for the edition
 * activity's handling of the game's requests (recording each call), and calls the
 * activities' natives from threads of its own, as the UI thread and the app's services do.
 */
public final class JniHarness implements KivActivity.Requests {
    private static final List<String> CALLS = new ArrayList<>();
    private static volatile boolean answerVideos;

    private JniHarness() {}

    /** Loads the natives (the test binary itself) and takes over the game's requests. */
    public static void install(String library) {
        System.loadLibrary(library);
        KivActivity.setRequests(new JniHarness());
    }

    @Override
    public void call(String request) {
        record("KivCallJava " + request);
        if ("Throw".equals(request)) throw new IllegalStateException("a request that fails");
        if (answerVideos) {
            int code = VideoRequests.answerFor(request, true);
            if (code != VideoRequests.NONE) onAnotherThread(() -> KivActivity.KivCallC(code));
        }
    }

    @Override
    public void showReminder(String text, int delaySeconds, int id) {
        record("showLocalNotification " + text + " " + delaySeconds + " " + id);
    }

    @Override
    public void cancelReminder(int id) {
        record("cancelLocalNotification " + id);
    }

    /** While on, a video request is answered as watched from another thread. */
    public static void setAnswerVideos(boolean on) {
        answerVideos = on;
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
        onAnotherThread(() -> AbstractActivity.callbackCloudLoad(status, saveTime, loadCount, payload));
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
