package org.orvel.game;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Unpacks the packaged assets into a folder the native library reads with plain file
 * calls. The build writes a hash of the assets into {@link #ID_FILE}; the folder is
 * unpacked again only when the packaged hash differs from the unpacked one. A new copy is
 * written beside the old one and swapped in whole, with the hash written last, so an
 * interrupted unpack is redone at the next start.
 */
public final class AssetInstaller {
    public static final String ID_FILE = "orvel-assets.id";

    private AssetInstaller() {}

    /** Makes {@code target} hold the assets of {@code source}; returns true when it copied. */
    public static boolean install(AssetFolder source, File target) throws IOException {
        String packaged = readId(source);
        File installedId = new File(target, ID_FILE);
        if (installedId.isFile() && packaged.equals(readAll(new FileInputStream(installedId)))) {
            return false;
        }
        File fresh = new File(target.getPath() + ".new");
        File old = new File(target.getPath() + ".old");
        deleteTree(fresh);
        deleteTree(old);
        copyTree(source, "", fresh);
        new File(fresh, ID_FILE).delete();  // written last, once everything is in place
        if (target.exists() && !target.renameTo(old)) {
            throw new IOException("cannot move " + target + " aside");
        }
        if (!fresh.renameTo(target)) throw new IOException("cannot move " + fresh + " to " + target);
        deleteTree(old);
        try (OutputStream out = new FileOutputStream(installedId)) {
            out.write(packaged.getBytes(StandardCharsets.UTF_8));
        }
        return true;
    }

    private static String readId(AssetFolder source) throws IOException {
        try (InputStream in = source.open(ID_FILE)) {
            String id = readAll(in).trim();
            if (id.isEmpty()) throw new IOException(ID_FILE + " is empty");
            return id;
        }
    }

    private static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        copy(in, bytes);
        return new String(bytes.toByteArray(), StandardCharsets.UTF_8).trim();
    }

    // A name that lists children is a folder; one that lists none is opened as a file (the
    // APK's assets keep no empty folders).
    private static void copyTree(AssetFolder source, String path, File into) throws IOException {
        String[] names = source.list(path);
        if (names.length == 0 && !path.isEmpty()) {
            copy(source.open(path), new FileOutputStream(into));
            return;
        }
        if (!into.isDirectory() && !into.mkdirs()) throw new IOException("cannot create " + into);
        for (String name : names) {
            copyTree(source, path.isEmpty() ? name : path + "/" + name, new File(into, name));
        }
    }

    // Copies and closes both streams.
    private static void copy(InputStream from, OutputStream to) throws IOException {
        try (InputStream in = from; OutputStream out = to) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }

    static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) throw new IOException("cannot delete " + file);
    }
}
