package org.orvel.game;

import java.util.function.Consumer;

/** The platform's clipboard, for the save's export and import. */
public interface TextClipboard {
    /** Puts {@code text} on the clipboard. */
    void setText(String text);

    /** Reads the clipboard's text and hands it to {@code done} ("" when it holds none). */
    void requestText(Consumer<String> done);
}
