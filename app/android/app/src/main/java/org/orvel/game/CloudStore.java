package org.orvel.game;

import java.io.IOException;

/**
 * Where the game's cloud copy lives: one save (the Base64 text of the whole save
 * database) with the time it was saved and how often it was loaded since. A real store
 * (the platform's game saves, the studio's server) implements this; calls come from a
 * worker thread, one at a time.
 */
public interface CloudStore {
    /** A stored save; {@code payload} is null where only the times were asked for. */
    final class Entry {
        public final String saveTime;
        public final String loadCount;
        public final String payload;

        public Entry(String saveTime, String loadCount, String payload) {
            this.saveTime = saveTime;
            this.loadCount = loadCount;
            this.payload = payload;
        }
    }

    /** Stores {@code payload} in place of the save before; returns the new entry's times. */
    Entry save(String payload) throws IOException;

    /** The stored save with its payload, counting the load; null when there is none. */
    Entry load() throws IOException;

    /** The stored save's times without its payload; null when there is none. */
    Entry peek() throws IOException;
}
