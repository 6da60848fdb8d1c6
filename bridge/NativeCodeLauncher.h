#pragma once
// The app activity's callbacks into the game (the natives of AbstractActivity). Each copies
// its arguments and is handled on the main thread, so the Java side may call from any
// thread. Only a cloud load changes the game; the others log one line.

class NativeCodeLauncher {
public:
    static void callbackShare();
    static void didCompleteShowMovie();
    // Status 0 with a non-empty payload (the Base64 text of a save database) replaces the
    // save once the payload reads as one, reloads the record and rebuilds a running battle
    // scene. Anything else changes nothing. The log gives the status and the payload's
    // length, never the payload. Null texts count as empty.
    static void callbackCloudLoad(int status, const char* saveTime, const char* loadCount,
                                  const char* payload);
    static void callbackCloudSaveTime(int status, const char* saveTime, const char* loadCount);
    static void callbackCloudSave(int status, const char* saveTime);

    // The game's requests to the cloud, main thread: the whole save as text goes to the Java
    // side (answered by callbackCloudSave), or the cloud's save is asked for (answered by
    // callbackCloudLoad). Without a Java side they reach the log.
    static void requestCloudSave();
    static void requestCloudLoad();
};
