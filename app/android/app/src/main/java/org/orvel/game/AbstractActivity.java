package org.orvel.game;

import android.os.Bundle;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.libsdl.app.SDLActivity;

/**
 * The app's activity: SDL's activity running the game's library with the game's folders as
 * the arguments of SDL_main; the static methods through which the game reaches the cloud
 * saves and the clipboard; and the natives through which they and the app's other services
 * answer. The game copies every argument and handles it on its own main thread, so these
 * natives may be called from any thread.
 */
public abstract class AbstractActivity extends SDLActivity {
    /** Status of a cloud answer that succeeded. */
    public static final int CLOUD_OK = 0;
    /** Status of a cloud answer with nothing to do (no saved game in the cloud). */
    public static final int CLOUD_NOTHING = 1;

    private static volatile CloudSaves cloud = new CloudSaves(null, Runnable::run, CloudSaves.NATIVES);
    private static volatile TextClipboard clipboard;

    private ExecutorService cloudWorker;
    private CloudSaves ownCloud;
    private TextClipboard ownClipboard;

    /** The player shared the game (the game only logs it). */
    public static native void callbackShare();

    /** A video shown outside the edition's rewards ended (the game only logs it). */
    public static native void didCompleteShowMovie();

    /**
     * A cloud load ended. With status {@link #CLOUD_OK} and a non-empty payload, the Base64
     * text of a whole save database, the game replaces its save by the payload once it reads
     * as a save, and reloads; anything else changes nothing.
     */
    public static native void callbackCloudLoad(int status, String saveTime, String loadCount,
                                                String payload);

    /** The cloud's save time was fetched (the game only logs it). */
    public static native void callbackCloudSaveTime(int status, String saveTime, String loadCount);

    /** A cloud save ended (the game logs the status). */
    public static native void callbackCloudSave(int status, String saveTime);

    /** The clipboard's text the game asked for with {@link #requestClipboardText}. */
    public static native void clipboardText(String text);

    /** The game's request: store its save (Base64 text) in the cloud. */
    public static void cloudSave(String payload) {
        cloud.save(payload);
    }

    /** The game's request: load the cloud's save into the game. */
    public static void cloudLoad() {
        cloud.load();
    }

    /** The game's request: the cloud save's time and load count. */
    public static void cloudSaveTime() {
        cloud.fetchSaveTime();
    }

    /** The game's request: put {@code text} on the clipboard. */
    public static void setClipboardText(String text) {
        TextClipboard current = clipboard;
        if (current != null) current.setText(text);
    }

    /** The game's request: the clipboard's text, answered through {@link #clipboardText}. */
    public static void requestClipboardText() {
        TextClipboard current = clipboard;
        if (current == null) {
            clipboardText("");
        } else {
            current.requestText(AbstractActivity::clipboardText);
        }
    }

    /** Installs the cloud saves the game reaches (null: none) and returns the ones before. */
    public static synchronized CloudSaves setCloudSaves(CloudSaves saves) {
        CloudSaves before = cloud;
        cloud = saves != null ? saves : new CloudSaves(null, Runnable::run, CloudSaves.NATIVES);
        return before;
    }

    /** Installs the clipboard the game reaches (null: none) and returns the one before. */
    public static synchronized TextClipboard setClipboard(TextClipboard board) {
        TextClipboard before = clipboard;
        clipboard = board;
        return before;
    }

    /** The cloud store of this build; none by default (every cloud request answers "nothing"). */
    protected CloudStore createCloudStore() {
        return null;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        cloudWorker = Executors.newSingleThreadExecutor();
        ownCloud = new CloudSaves(createCloudStore(), cloudWorker, CloudSaves.NATIVES);
        ownClipboard = new AndroidClipboard(this);
        setCloudSaves(ownCloud);
        setClipboard(ownClipboard);
    }

    @Override
    protected void onDestroy() {
        synchronized (AbstractActivity.class) {
            if (cloud == ownCloud) setCloudSaves(null);
            if (clipboard == ownClipboard) setClipboard(null);
        }
        if (cloudWorker != null) cloudWorker.shutdown();
        super.onDestroy();
    }

    @Override
    protected String[] getArguments() {
        return AppFolders.arguments(this);
    }
}
