package org.orvel.game;

import android.content.res.AssetManager;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

/** A tree of packaged files, read the way the APK's assets are. */
public interface AssetFolder {
    /** The names inside {@code path} ("" is the top); empty for a file. */
    String[] list(String path) throws IOException;

    /** Opens the file at {@code path}. */
    InputStream open(String path) throws IOException;

    /** The APK's assets. */
    static AssetFolder of(AssetManager assets) {
        return new AssetFolder() {
            @Override
            public String[] list(String path) throws IOException {
                String[] names = assets.list(path);
                return names == null ? new String[0] : names;
            }

            @Override
            public InputStream open(String path) throws IOException {
                return assets.open(path);
            }
        };
    }

    /** A folder on disk (for tools and tests). */
    static AssetFolder of(File root) {
        return new AssetFolder() {
            @Override
            public String[] list(String path) {
                String[] names = new File(root, path).list();
                return names == null ? new String[0] : names;
            }

            @Override
            public InputStream open(String path) throws IOException {
                return new FileInputStream(new File(root, path));
            }
        };
    }
}
