-- The land and property pages.
-- Each page table holds one row per person; its box columns follow the keys.
-- Page 1: the two answers RENT (Rent a Room relief) and HOLIDAY (furnished holiday lettings), then
-- boxes 5.1 to 5.18 as their boxes show them (typed amounts as typed, worked-out ones as the page
-- writes them). Page 2: boxes 5.19 to 5.46 the same way and the joint-letting tick 5.47.

CREATE TABLE _LP1 (
    PERSONNO LONG,
    RENT BOOLEAN,
    HOLIDAY BOOLEAN,
    "5_1" TEXT(20),
    "5_2" TEXT(20),
    "5_3" TEXT(20),
    "5_4" TEXT(20),
    "5_5" TEXT(20),
    "5_6" TEXT(20),
    "5_7" TEXT(20),
    "5_8" TEXT(20),
    "5_9" TEXT(20),
    "5_10" TEXT(20),
    "5_11" TEXT(20),
    "5_12" TEXT(20),
    "5_13" TEXT(20),
    "5_14" TEXT(20),
    "5_15" TEXT(20),
    "5_16" TEXT(20),
    "5_17" TEXT(20),
    "5_18" TEXT(20)
);
CREATE UNIQUE INDEX PERSONNO ON _LP1 (PERSONNO);

CREATE TABLE _LP2 (
    PERSONNO LONG,
    "5_19" TEXT(20),
    "5_20" TEXT(20),
    "5_21" TEXT(20),
    "5_22" TEXT(20),
    "5_23" TEXT(20),
    "5_24" TEXT(20),
    "5_25" TEXT(20),
    "5_26" TEXT(20),
    "5_27" TEXT(20),
    "5_28" TEXT(20),
    "5_29" TEXT(20),
    "5_30" TEXT(20),
    "5_31" TEXT(20),
    "5_32" TEXT(20),
    "5_33" TEXT(20),
    "5_34" TEXT(20),
    "5_35" TEXT(20),
    "5_36" TEXT(20),
    "5_37" TEXT(20),
    "5_38" TEXT(20),
    "5_39" TEXT(20),
    "5_40" TEXT(20),
    "5_41" TEXT(20),
    "5_42" TEXT(20),
    "5_43" TEXT(20),
    "5_44" TEXT(20),
    "5_45" TEXT(20),
    "5_46" TEXT(20),
    "5_47" BOOLEAN
);
CREATE UNIQUE INDEX PERSONNO ON _LP2 (PERSONNO);

-- The land and property wizard: the person's let properties, one row per property of one tab
-- (FORM_GROUP "LP1" furnished holiday lettings, "LP2" other property income), and their dated income
-- and expense items. An item's PROPERTY is its property's REFNO; ITEM is the box code it feeds (a
-- COLLATE_ITEMS code of group LP1 or LP2).
CREATE TABLE WIZ_PROP (
    REFNO COUNTER,
    PERSONNO LONG,
    FORM_GROUP TEXT(10),
    PROPERTY TEXT(40),
    NOTES TEXT(255)
);

CREATE TABLE WIZ_LP (
    PERSONNO LONG,
    PROPERTY LONG,
    "DATE" DATETIME,
    ITEM TEXT(10),
    DESCRIPTION TEXT(40),
    AMOUNT CURRENCY
);
