package org.orvel.game;

import java.util.HashMap;
import java.util.Map;

/**
 * The game's video requests and the answers it waits for: the code of a watched video,
 * and for the casino and the piggy bank the code of one that was not watched.
 */
public final class VideoRequests {
    /** No answer is sent. */
    public static final int NONE = 0;
    /** The auto-tap boost's video, whose reward may also set the taps' pace. */
    public static final String AUTO_TAP = "KivADOKAuto";

    /** Answer codes of one request. */
    public static final class Answers {
        public final int watched;
        public final int notWatched;

        Answers(int watched, int notWatched) {
            this.watched = watched;
            this.notWatched = notWatched;
        }
    }

    private static final Map<String, Answers> ANSWERS = new HashMap<>();

    static {
        ANSWERS.put("KivADOKSJ", new Answers(1, NONE));
        ANSWERS.put(AUTO_TAP, new Answers(2, NONE));
        ANSWERS.put("KivADOKShopZS", new Answers(3, NONE));
        ANSWERS.put("KivADOKSkillReset", new Answers(4, NONE));
        ANSWERS.put("KivADOKDuBo", new Answers(5, 6));
        ANSWERS.put("KivADOKPig", new Answers(7, 8));
        ANSWERS.put("KivADOKBox", new Answers(9, NONE));
        ANSWERS.put("KivADOK2xCoin", new Answers(10, NONE));
    }

    private VideoRequests() {}

    /** The answers of a video request, or null when {@code request} is not one. */
    public static Answers answersFor(String request) {
        return ANSWERS.get(request);
    }

    /** The code that tells the game how the video of {@code request} ended (NONE: no answer). */
    public static int answerFor(String request, boolean watched) {
        Answers answers = ANSWERS.get(request);
        if (answers == null) return NONE;
        return watched ? answers.watched : answers.notWatched;
    }
}
