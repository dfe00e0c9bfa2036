-- The main return pages 1, 2 and 8.
-- Each page table holds one row per person; its box columns follow the keys.

-- Page 1: the front page as the return was issued. The return details dialog writes these columns
-- and page 1 reads and writes them. The date of issue is kept as typed ("dd/mm/yyyy") or Null.
CREATE TABLE _TR1 (
    PERSONNO LONG,
    OFF_USE TEXT(15),
    TAX_REF TEXT(15),
    EMP_REF TEXT(15),
    ISS_DATE TEXT(10),
    ISS_BY TEXT(40),
    ISS_AD1 TEXT(40),
    ISS_AD2 TEXT(40),
    ISS_AD3 TEXT(40),
    ISS_AD4 TEXT(40),
    ISS_AD5 TEXT(10),
    TELEPHONE TEXT(20),
    NAME TEXT(30),
    AD1 TEXT(40),
    AD2 TEXT(40),
    AD3 TEXT(40),
    AD4 TEXT(40),
    AD5 TEXT(10),
    PERS_REP TEXT(40),
    REP_REF TEXT(15)
);
CREATE UNIQUE INDEX PERSONNO ON _TR1 (PERSONNO);

-- Page 2: the questions whose income needs supplementary pages, and the supplements enclosed.
-- The return creator sets the nine supplement ticks; the question ticks and FILLED_PAGES are
-- page 2's own.
CREATE TABLE _TR2 (
    PERSONNO LONG,
    Q1 BOOLEAN,
    EMPLOY_FORM BOOLEAN,
    Q2 BOOLEAN,
    SHARE_FORM BOOLEAN,
    Q3 BOOLEAN,
    SELF_FORM BOOLEAN,
    Q4 BOOLEAN,
    PART_FORM BOOLEAN,
    Q5 BOOLEAN,
    LAND_FORM BOOLEAN,
    Q6_A BOOLEAN,
    Q6_B BOOLEAN,
    FOREIGN_FORM BOOLEAN,
    Q7 BOOLEAN,
    TRUSTS_FORM BOOLEAN,
    Q8_A BOOLEAN,
    Q8_B BOOLEAN,
    Q8_C BOOLEAN,
    CAPITAL_FORM BOOLEAN,
    Q9 BOOLEAN,
    NONRES_FORM BOOLEAN,
    FILLED_PAGES BOOLEAN
);
CREATE UNIQUE INDEX PERSONNO ON _TR2 (PERSONNO);

-- Page 8: other information (boxes 22.1 to 22.5), the additional information, the pages sent
-- back and the capacity of someone signing for another (box 23.2).
CREATE TABLE _TR8 (
    PERSONNO LONG,
    "22_1" BOOLEAN,
    "22_2" BOOLEAN,
    "22_3" BOOLEAN,
    "22_4" BOOLEAN,
    "22_5" BOOLEAN,
    ADDITIONAL_INF LONGTEXT,
    "2TO8" BOOLEAN,
    EMPLOY_FORM BOOLEAN,
    SHARE_FORM BOOLEAN,
    SELF_FORM BOOLEAN,
    PART_FORM BOOLEAN,
    LAND_FORM BOOLEAN,
    FOREIGN_FORM BOOLEAN,
    TRUSTS_FORM BOOLEAN,
    CAPITAL_FORM BOOLEAN,
    NONRES_FORM BOOLEAN,
    "23_2" TEXT(60)
);
CREATE UNIQUE INDEX PERSONNO ON _TR8 (PERSONNO);
