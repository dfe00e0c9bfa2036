-- The capital gains pages; page 2 has one row per asset page.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _CG1 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _CG1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _CG1 (PERSONNO, COPY);

CREATE TABLE _CG2 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _CG2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _CG2 (PERSONNO, COPY);
