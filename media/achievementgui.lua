-- Achievement definitions, one table per achievement in id order.
-- Header and Description are keys of strings.xml.
AchievementsData = {
	{ Id = 0, Header = "ACHIEVEMENT_0_HEADER", Description = "ACHIEVEMENT_0_DESCRIPTION", Prize = 5000, MaxProgress = 1 },
	{ Id = 1, Header = "ACHIEVEMENT_1_HEADER", Description = "ACHIEVEMENT_1_DESCRIPTION", Prize = 300, MaxProgress = 100 },
	{ Id = 2, Header = "ACHIEVEMENT_2_HEADER", Description = "ACHIEVEMENT_2_DESCRIPTION", Prize = 400, MaxProgress = 10 },
	{ Id = 3, Header = "ACHIEVEMENT_3_HEADER", Description = "ACHIEVEMENT_3_DESCRIPTION", Prize = 250, MaxProgress = 100 },
	{ Id = 4, Header = "ACHIEVEMENT_4_HEADER", Description = "ACHIEVEMENT_4_DESCRIPTION", Prize = 600, MaxProgress = 500 },
	{ Id = 5, Header = "ACHIEVEMENT_5_HEADER", Description = "ACHIEVEMENT_5_DESCRIPTION", Prize = 1000, MaxProgress = 100000 },
	{ Id = 6, Header = "ACHIEVEMENT_6_HEADER", Description = "ACHIEVEMENT_6_DESCRIPTION", Prize = 3000, MaxProgress = 67 },
	{ Id = 7, Header = "ACHIEVEMENT_7_HEADER", Description = "ACHIEVEMENT_7_DESCRIPTION", Prize = 150, MaxProgress = 200 },
	{ Id = 8, Header = "ACHIEVEMENT_8_HEADER", Description = "ACHIEVEMENT_8_DESCRIPTION", Prize = 150, MaxProgress = 200 },
	{ Id = 9, Header = "ACHIEVEMENT_9_HEADER", Description = "ACHIEVEMENT_9_DESCRIPTION", Prize = 500, MaxProgress = 10 },
	{ Id = 10, Header = "ACHIEVEMENT_10_HEADER", Description = "ACHIEVEMENT_10_DESCRIPTION", Prize = 200, MaxProgress = 200 },
	{ Id = 11, Header = "ACHIEVEMENT_11_HEADER", Description = "ACHIEVEMENT_11_DESCRIPTION", Prize = 350, MaxProgress = 10 },
	{ Id = 12, Header = "ACHIEVEMENT_12_HEADER", Description = "ACHIEVEMENT_12_DESCRIPTION", Prize = 5000, MaxProgress = 1 },
	{ Id = 13, Header = "ACHIEVEMENT_13_HEADER", Description = "ACHIEVEMENT_13_DESCRIPTION", Prize = 400, MaxProgress = 1 },
	{ Id = 14, Header = "ACHIEVEMENT_14_HEADER", Description = "ACHIEVEMENT_14_DESCRIPTION", Prize = 100, MaxProgress = 1 },
}
