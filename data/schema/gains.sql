-- The capital gains pages; page 2 has one row per asset page.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _CG1 (
    PERSONNO LONG,
    COPY SHORT,
    "8_16" TEXT(20)
);
CREATE INDEX PERSONNO ON _CG1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _CG1 (PERSONNO, COPY);

CREATE TABLE _CG2 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _CG2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _CG2 (PERSONNO, COPY);

-- The capital gains wizard's assets: one row per disposal of a person, its amounts A to I as the
-- wizard's boxes hold them (F, G and I worked out by the wizard).
CREATE TABLE WIZ_GAIN (
    PERSONNO LONG,
    ASSET TEXT(40),
    ACQUIRED DATETIME,
    DISPOSED DATETIME,
    AMOUNTA CURRENCY,
    AMOUNTB CURRENCY,
    AMOUNTC CURRENCY,
    AMOUNTD CURRENCY,
    AMOUNTE CURRENCY,
    AMOUNTF CURRENCY,
    AMOUNTG CURRENCY,
    AMOUNTH CURRENCY,
    AMOUNTI CURRENCY,
    ESTIMATES BOOLEAN,
    SHARES BOOLEAN,
    ADD_INF TEXT(254)
);
CREATE INDEX ASSET ON WIZ_GAIN (ASSET);
