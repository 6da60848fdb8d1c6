package org.orvel.game;

import org.libsdl.app.SDLActivity;

/**
 * The app's activity: SDL's activity running the game's library with the game's folders as
 * the arguments of SDL_main, and the native callbacks through which the app's services
 * answer the game. The game copies every argument and handles it on its own main thread,
 * so these natives may be called from any thread.
 */
public abstract class AbstractActivity extends SDLActivity {
    /** Status of a cloud answer that succeeded. */
    public static final int CLOUD_OK = 0;
    /** Status of a cloud answer with nothing to do (no saved game in the cloud). */
    public static final int CLOUD_NOTHING = 1;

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

    @Override
    protected String[] getArguments() {
        return AppFolders.arguments(this);
    }
}
