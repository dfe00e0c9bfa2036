-- Foreign pages 2 and 3.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _FR2 (
    PERSONNO LONG,
    COPY SHORT,
    "6_3" TEXT(20),
    "6_4" TEXT(20),
    "6_5" TEXT(20),
    "6_6" TEXT(20),
    "6_7" TEXT(20),
    "6_8" TEXT(20)
);
CREATE INDEX PERSONNO ON _FR2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR2 (PERSONNO, COPY);

CREATE TABLE _FR3 (
    PERSONNO LONG,
    COPY SHORT,
    "6_9" TEXT(20),
    "6_10" TEXT(20)
);
CREATE INDEX PERSONNO ON _FR3 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR3 (PERSONNO, COPY);
