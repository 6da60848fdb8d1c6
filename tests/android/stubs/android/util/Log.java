package android.util;

/**
 * Signature stub of the Android SDK class (only what the app uses). The JVM tests run the
 * app's classes against the stubs, so the log writes to stderr instead of throwing.
 */
public final class Log {
    private Log() {}

    public static int i(String tag, String msg) {
        System.err.println("I/" + tag + ": " + msg);
        return 0;
    }

    public static int w(String tag, String msg) {
        System.err.println("W/" + tag + ": " + msg);
        return 0;
    }

    public static int e(String tag, String msg, Throwable tr) {
        System.err.println("E/" + tag + ": " + msg + ": " + tr);
        return 0;
    }
}
