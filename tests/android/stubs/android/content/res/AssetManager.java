package android.content.res;

import java.io.IOException;
import java.io.InputStream;

/** Signature stub of the Android SDK class (only what the app uses). */
public final class AssetManager {
    private AssetManager() {}

    public String[] list(String path) throws IOException { throw new RuntimeException("Stub!"); }
    public InputStream open(String fileName) throws IOException { throw new RuntimeException("Stub!"); }
}
