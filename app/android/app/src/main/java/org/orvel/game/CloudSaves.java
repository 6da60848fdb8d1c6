package org.orvel.game;

import android.util.Log;
import java.io.IOException;
import java.util.concurrent.Executor;

/**
 * The game's cloud saves: runs each request on a worker and answers through the activity's
 * natives (callbackCloudSave, callbackCloudLoad, callbackCloudSaveTime). Status
 * {@link AbstractActivity#CLOUD_OK} carries a result, {@link AbstractActivity#CLOUD_NOTHING}
 * means there is no store or no save in it, {@link #CLOUD_FAILED} that the store failed.
 * The payload, a player's whole save, is never logged.
 */
public final class CloudSaves {
    private static final String TAG = "Orvel";
    /** Status of a cloud answer whose store failed. */
    public static final int CLOUD_FAILED = 2;

    /** Where the answers go (the activity's natives in the app). */
    public interface Answers {
        void saved(int status, String saveTime);

        void loaded(int status, String saveTime, String loadCount, String payload);

        void saveTime(int status, String saveTime, String loadCount);
    }

    /** The activity's natives. */
    public static final Answers NATIVES = new Answers() {
        @Override
        public void saved(int status, String saveTime) {
            AbstractActivity.callbackCloudSave(status, saveTime);
        }

        @Override
        public void loaded(int status, String saveTime, String loadCount, String payload) {
            AbstractActivity.callbackCloudLoad(status, saveTime, loadCount, payload);
        }

        @Override
        public void saveTime(int status, String saveTime, String loadCount) {
            AbstractActivity.callbackCloudSaveTime(status, saveTime, loadCount);
        }
    };

    private final CloudStore store;
    private final Executor worker;
    private final Answers answers;

    /** {@code store} null: this build has no cloud, and every request answers "nothing". */
    public CloudSaves(CloudStore store, Executor worker, Answers answers) {
        this.store = store;
        this.worker = worker;
        this.answers = answers;
    }

    /** Stores {@code payload}; answers with the save time. An empty payload is refused. */
    public void save(String payload) {
        worker.execute(() -> {
            if (store == null || payload == null || payload.isEmpty()) {
                answers.saved(AbstractActivity.CLOUD_NOTHING, "");
                return;
            }
            try {
                answers.saved(AbstractActivity.CLOUD_OK, store.save(payload).saveTime);
            } catch (IOException | RuntimeException e) {
                Log.w(TAG, "cloud save failed: " + e.getMessage());
                answers.saved(CLOUD_FAILED, "");
            }
        });
    }

    /** Fetches the stored save and hands it to the game. */
    public void load() {
        worker.execute(() -> {
            CloudStore.Entry entry;
            try {
                entry = store == null ? null : store.load();
            } catch (IOException | RuntimeException e) {
                Log.w(TAG, "cloud load failed: " + e.getMessage());
                answers.loaded(CLOUD_FAILED, "", "", "");
                return;
            }
            if (entry == null || entry.payload == null || entry.payload.isEmpty()) {
                answers.loaded(AbstractActivity.CLOUD_NOTHING, "", "", "");
            } else {
                answers.loaded(AbstractActivity.CLOUD_OK, entry.saveTime, entry.loadCount, entry.payload);
            }
        });
    }

    /** Fetches the stored save's time and load count. */
    public void fetchSaveTime() {
        worker.execute(() -> {
            CloudStore.Entry entry;
            try {
                entry = store == null ? null : store.peek();
            } catch (IOException | RuntimeException e) {
                Log.w(TAG, "cloud save time failed: " + e.getMessage());
                answers.saveTime(CLOUD_FAILED, "", "");
                return;
            }
            if (entry == null) {
                answers.saveTime(AbstractActivity.CLOUD_NOTHING, "", "");
            } else {
                answers.saveTime(AbstractActivity.CLOUD_OK, entry.saveTime, entry.loadCount);
            }
        });
    }
}
