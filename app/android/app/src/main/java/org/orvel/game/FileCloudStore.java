package org.orvel.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.time.Instant;

/**
 * A cloud store in a local folder: the payload in one file, its save time and load count
 * in another. Each file is written beside its final name and renamed over it, the payload
 * before its times, so an interrupted save leaves the one before whole.
 */
public final class FileCloudStore implements CloudStore {
    static final String PAYLOAD = "save.txt";
    static final String TIMES = "save.times";

    private final File folder;

    public FileCloudStore(File folder) {
        this.folder = folder;
    }

    @Override
    public Entry save(String payload) throws IOException {
        if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("cannot create " + folder);
        String time = Instant.now().toString();
        write(PAYLOAD, payload);
        write(TIMES, time + "\n0");
        return new Entry(time, "0", null);
    }

    @Override
    public Entry load() throws IOException {
        Entry times = peek();
        if (times == null) return null;
        String payload = read(PAYLOAD);
        String count = Long.toString(parseCount(times.loadCount) + 1);
        write(TIMES, times.saveTime + "\n" + count);
        return new Entry(times.saveTime, count, payload);
    }

    @Override
    public Entry peek() throws IOException {
        if (!new File(folder, TIMES).isFile() || !new File(folder, PAYLOAD).isFile()) return null;
        String[] lines = read(TIMES).split("\n", -1);
        return new Entry(lines[0], lines.length > 1 ? lines[1] : "0", null);
    }

    private static long parseCount(String text) {
        try {
            return Math.max(0, Long.parseLong(text.trim()));
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    private String read(String name) throws IOException {
        return new String(Files.readAllBytes(new File(folder, name).toPath()), StandardCharsets.UTF_8);
    }

    private void write(String name, String text) throws IOException {
        File target = new File(folder, name);
        File fresh = new File(folder, name + ".new");
        try (FileOutputStream out = new FileOutputStream(fresh)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
            out.getFD().sync();
        }
        if (!fresh.renameTo(target)) throw new IOException("cannot move " + fresh + " to " + target);
    }
}
