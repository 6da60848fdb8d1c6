package org.orvel.game;

/** Stub of the resource class the Android build generates from app/src/main/res. */
public final class R {
    private R() {}

    public static final class drawable {
        public static final int ic_launcher = 0x7f010000;
        public static final int ic_reminder = 0x7f010001;
    }

    public static final class string {
        public static final int app_name = 0x7f020000;
        public static final int exit_message = 0x7f020001;
        public static final int exit_yes = 0x7f020002;
        public static final int exit_no = 0x7f020003;
        public static final int reminder_channel = 0x7f020004;
        public static final int share_text = 0x7f020005;
        public static final int share_title = 0x7f020006;
        public static final int clipboard_label = 0x7f020007;
    }
}
