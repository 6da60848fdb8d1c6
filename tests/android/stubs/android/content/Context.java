package android.content;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;

/** Signature stub of the Android SDK class (only what the app uses). */
public abstract class Context {
    public static final String ALARM_SERVICE = "alarm";
    public static final String NOTIFICATION_SERVICE = "notification";
    public static final String CLIPBOARD_SERVICE = "clipboard";

    public abstract Object getSystemService(String name);
    public abstract Context getApplicationContext();
    public abstract AssetManager getAssets();
    public abstract File getFilesDir();
    public abstract File getNoBackupFilesDir();
    public abstract String getPackageName();
    public abstract PackageManager getPackageManager();
    public abstract ApplicationInfo getApplicationInfo();
    public abstract int checkSelfPermission(String permission);
    public abstract void startActivity(Intent intent);

    public final String getString(int resId) {
        throw new RuntimeException("Stub!");
    }
}
