-- Foreign page 1.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _FR1 (
    PERSONNO LONG,
    COPY SHORT,
    "6_1" TEXT(20),
    "6_2" TEXT(20)
);
CREATE INDEX PERSONNO ON _FR1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR1 (PERSONNO, COPY);
