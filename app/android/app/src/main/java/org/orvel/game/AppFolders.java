package org.orvel.game;

import android.content.Context;
import android.util.Log;
import java.io.File;
import java.io.IOException;

/**
 * The folders the native library starts with (its SDL_main arguments): the assets unpacked
 * into the app's no-backup folder, and the private files folder that holds the save
 * database and the settings store.
 */
public final class AppFolders {
    private static final String TAG = "Orvel";

    private AppFolders() {}

    /** The unpacked assets. */
    public static File assets(Context context) {
        return new File(context.getNoBackupFilesDir(), "assets");
    }

    /**
     * Unpacks the assets when the APK brings new ones and returns the arguments of
     * SDL_main; with the assets unreadable it returns none, and the library logs that it
     * cannot start.
     */
    public static String[] arguments(Context context) {
        File assets = assets(context);
        try {
            if (AssetInstaller.install(AssetFolder.of(context.getAssets()), assets)) {
                Log.i(TAG, "assets unpacked into " + assets);
            }
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the assets into " + assets, e);
            return new String[0];
        }
        return new String[] {"--resources", assets.getAbsolutePath(),
                             "--data", context.getFilesDir().getAbsolutePath()};
    }
}
