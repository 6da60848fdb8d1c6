import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import org.orvel.game.AssetFolder;
import org.orvel.game.AssetInstaller;
import org.orvel.game.CloudStore;
import org.orvel.game.FileCloudStore;
import org.orvel.game.VideoRequests;

/**
 * The app's platform-free Java on a plain JVM: the video answers, the asset unpacking and
 * the local cloud store.
 */
public final class AppLogicTest {
    private static int passed;
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            failures.add(what);
        }
    }

    public static void main(String[] args) throws Exception {
        videoAnswers();
        assetInstall();
        cloudStore();
        for (String f : failures) System.out.println("FAILED: " + f);
        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void videoAnswers() {
        // request, watched answer, not-watched answer (0: none)
        Object[][] table = {
            {"KivADOKSJ", 1, 0}, {"KivADOKAuto", 2, 0}, {"KivADOKShopZS", 3, 0},
            {"KivADOKSkillReset", 4, 0}, {"KivADOKDuBo", 5, 6}, {"KivADOKPig", 7, 8},
            {"KivADOKBox", 9, 0}, {"KivADOK2xCoin", 10, 0},
        };
        for (Object[] row : table) {
            String request = (String) row[0];
            check(VideoRequests.answersFor(request) != null, request + " is a video request");
            for (boolean watched : new boolean[] {true, false}) {
                int want = (Integer) (watched ? row[1] : row[2]);
                int got = VideoRequests.answerFor(request, watched);
                check(got == want, request + (watched ? " watched" : " not watched") + " answers "
                          + want + ", got " + got);
            }
        }
        for (String request : new String[] {"Start", "Quite", "TapTap", "TapTap2", "", "kivadoksj"}) {
            check(VideoRequests.answersFor(request) == null
                      && VideoRequests.answerFor(request, true) == VideoRequests.NONE,
                  "'" + request + "' is no video request");
        }
    }

    private static void write(File file, String text) throws IOException {
        file.getParentFile().mkdirs();
        Files.write(file.toPath(), text.getBytes(StandardCharsets.UTF_8));
    }

    private static String read(File file) throws IOException {
        return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
    }

    private static void assetInstall() throws IOException {
        File root = Files.createTempDirectory("orvel-assets").toFile();
        try {
            File source = new File(root, "apk");
            File target = new File(root, "files/assets");
            write(new File(source, "orvel-assets.id"), "one\n");
            write(new File(source, "768x1024.png"), "splash");
            write(new File(source, "images/main.plist"), "frames");
            write(new File(source, "story/_story_26_zh-tw.plist"), "story");
            write(new File(source, "fonts/sub/deep.fnt"), "deep");
            // What an interrupted unpack left behind.
            write(new File(root, "files/assets.new/stale.txt"), "half");

            AssetFolder apk = AssetFolder.of(source);
            check(AssetInstaller.install(apk, target), "first start unpacks");
            check(read(new File(target, "images/main.plist")).equals("frames")
                      && read(new File(target, "story/_story_26_zh-tw.plist")).equals("story")
                      && read(new File(target, "fonts/sub/deep.fnt")).equals("deep")
                      && read(new File(target, "768x1024.png")).equals("splash"),
                  "every file unpacked with its contents");
            check(read(new File(target, AssetInstaller.ID_FILE)).trim().equals("one"), "id written");
            check(!new File(root, "files/assets.new").exists(), "the leftover copy is gone");

            write(new File(target, "images/main.plist"), "touched");
            check(!AssetInstaller.install(apk, target), "same id: nothing copied");
            check(read(new File(target, "images/main.plist")).equals("touched"),
                  "same id leaves the folder alone");

            // A new build: other id, one file gone, one changed.
            write(new File(source, "orvel-assets.id"), "two\n");
            new File(source, "768x1024.png").delete();
            write(new File(source, "images/main.plist"), "frames 2");
            check(AssetInstaller.install(apk, target), "new id unpacks again");
            check(read(new File(target, "images/main.plist")).equals("frames 2"), "changed file replaced");
            check(!new File(target, "768x1024.png").exists(), "removed file gone");
            check(read(new File(target, AssetInstaller.ID_FILE)).trim().equals("two"), "new id written");
            check(!new File(root, "files/assets.old").exists(), "the old copy is gone");

            // A package without its id is refused and the unpacked copy stays as it is.
            new File(source, "orvel-assets.id").delete();
            boolean refused = false;
            try {
                AssetInstaller.install(apk, target);
            } catch (IOException e) {
                refused = true;
            }
            check(refused, "no id: refused");
            check(read(new File(target, "images/main.plist")).equals("frames 2"),
                  "no id: the unpacked copy is kept");
        } finally {
            deleteTree(root);
        }
    }

    // A save replaces the one before whole; what an interrupted save left beside it is never
    // read; each load is counted.
    private static void cloudStore() throws IOException {
        File root = Files.createTempDirectory("orvel-cloud").toFile();
        try {
            CloudStore store = new FileCloudStore(new File(root, "cloud"));
            check(store.peek() == null && store.load() == null, "an empty store holds nothing");
            CloudStore.Entry saved = store.save("QUJD");
            check(saved.loadCount.equals("0") && !saved.saveTime.isEmpty(), "a save has a time");
            write(new File(root, "cloud/save.txt.new"), "half of another");
            CloudStore.Entry first = store.load();
            check(first != null && "QUJD".equals(first.payload) && first.loadCount.equals("1")
                      && first.saveTime.equals(saved.saveTime),
                  "the stored save loads with its time, the leftover ignored");
            check("2".equals(store.load().loadCount), "a second load is counted");
            CloudStore.Entry peeked = store.peek();
            check(peeked.payload == null && peeked.loadCount.equals("2"), "peek counts nothing");
            store.save("REVG");
            CloudStore.Entry again = store.load();
            check("REVG".equals(again.payload) && again.loadCount.equals("1"),
                  "a new save replaces the old and restarts the count");
        } finally {
            deleteTree(root);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        file.delete();
    }
}
