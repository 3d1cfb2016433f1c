package com.kalvendrix.sdk;

import java.util.Random;

/**
 * The grown-up check before anything leaves the game: a multiplication spelled out in words, which
 * a young child cannot read or work out, answered with digits.
 */
public final class ParentalGate {
    private static final String[] WORDS = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"
    };
    static final int MIN_FACTOR = 3;
    static final int MAX_FACTOR = 9;
    /** Longer typed answers are not numbers anyone meant. */
    private static final int MAX_ANSWER_LENGTH = 4;

    /** One question and its answer. */
    public static final class Question {
        public final String text;
        final int answer;

        Question(String text, int answer) {
            this.text = text;
            this.answer = answer;
        }
    }

    private final Random random;

    public ParentalGate(Random random) {
        this.random = random;
    }

    public Question next() {
        int a = MIN_FACTOR + random.nextInt(MAX_FACTOR - MIN_FACTOR + 1);
        int b = MIN_FACTOR + random.nextInt(MAX_FACTOR - MIN_FACTOR + 1);
        return new Question("Ask a grown-up: what is " + WORDS[a] + " times " + WORDS[b] + "?", a * b);
    }

    /** True when the typed text is the answer in plain digits (spaces around it allowed). */
    public static boolean isCorrect(Question question, String typed) {
        if (question == null || typed == null) return false;
        String t = typed.trim();
        if (t.isEmpty() || t.length() > MAX_ANSWER_LENGTH) return false;
        for (int i = 0; i < t.length(); i++) {
            char c = t.charAt(i);
            if (c < '0' || c > '9') return false;
        }
        return Integer.parseInt(t) == question.answer;
    }
}
