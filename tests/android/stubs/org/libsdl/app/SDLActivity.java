package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/**
 * Signature stub of SDL2's Android activity (android-project/app/src/main/java in SDL's
 * sources): the methods an app overrides or calls. The real class is compiled into the APK
 * from the SDL2 source tree the Gradle build is pointed at.
 */
public class SDLActivity extends Activity {
    @Override protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("Stub!"); }
    @Override protected void onDestroy() { throw new RuntimeException("Stub!"); }
    protected String[] getLibraries() { throw new RuntimeException("Stub!"); }
    protected String getMainSharedObject() { throw new RuntimeException("Stub!"); }
    protected String getMainFunction() { throw new RuntimeException("Stub!"); }
    protected String[] getArguments() { throw new RuntimeException("Stub!"); }
}
