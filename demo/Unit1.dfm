object Form1: TForm1
  Left = 185
  Top = 108
  Width = 576
  Height = 561
  Caption = 'Form1'
  object Shape1: TShape
    Left = 8
    Top = 8
    Width = 177
    Height = 145
  end
  object Image1: TImage
    Left = 16
    Top = 16
    Width = 160
    Height = 48
    Picture.TransparentColor = 11038495
    Picture.Data = {
      89504E470D0A1A0A0000000D49484452000000A000000030080200000019CBE6
      39000000097048597300000EC400000EC401952B0E1B00000F8249444154789C
      ED5B79589357D63FF74DD812B28184B0C94ED8514145100159DCB5D616ED54B1
      43AB4C5B9DF9469F8EE3B4B65F9D5AA7ED37B61D6BD5FAD5AF3AB6AEA3566B05
      A58880C822C8A2EC9B201108104840924092EF8F3709E1CD42589CFA30F93DE7
      D137F79CF33BE7DEFB9E70EF7DDF20AAFF723061FA820C08FBB57330E119C234
      C1D31C64849926783AC354C1D31CA60A9EE63055F03407192657C10880C9B261
      3B38B2390E0C968DB9B9B9542AED13F474B63FE97CC2EBEDED5128A62A551326
      02329A5805237072715D181B1F11BDD8B061DEEDCCDC5B196DAD8FC034D3BF06
      107DFEC6F1FA70FD0236A7BE4DB5A66936D6D754F13B3A2412B18585A59DBDBD
      17D74F533BD02FFAEEE8A1DAAA8793CDD784710231C2938DB766B258AFA56E73
      F3F4C23F3E2C2FBD9D91DED2DC241E1CD436B6B4B29AE9E61E1DBF24207816DE
      D2DC50FFDDD1AF7A0582C9E76D8291408C88D78C34F50F0CDEBAFD8FF8F5ED5F
      6E64A45D130985C638D2E8F4F8A52BA2E312F18FDF1CFCBCF241F9F853356122
      40CCC81463EC22A3635F7A6523008884C2AF0E7CD2D9DE3EDE486C0E67DB8E5D
      343A1D002E9C3E75E7F6ADF1329830012066D41B631A452E8A7969C3AB00907F
      27E7C299EF6532D9C4829148A42DC92B36CDAE7D40DA78F26CC69DEC2C231D19
      D6566FAC8D5D1211EC3D9343B5B210089F96D7B55CCA2C3A77237F5826579B95
      9CDEE7EEC46E6DEF0E4EFAB3A6BB9FBB63DE890F01E0C8F98CDD07CF02C0E5CF
      774487FA811E7C75E6C69EAFCF6B9A5DC92ADEFCFE114D9BAE5B474924EC2F07
      CF1E3E9FA14D28960CF105C292EAA67F65145ECB2995EBDA4B989349D597FFCE
      A25301E04246C196BDFF4B305073DAC5A66A76735C187B1FEC1F1088CFEECDB4
      9FAF5FFD510130E1AD33872ED91FFC21C800005EDAB053D0D353F9F0C1985E73
      FDDD4FED7B8B6D4357B7B06DE8F1F303E3E707A6BC10F39BDD873A05229506A9
      FE1F95E1C84E0121A392D7325B1D131A399B7BA7B46E4C4B1C9616662E1C5B17
      8EED9A98B0FC8AFAE43D47F823492A91181182CF2E00AC889A4DA35A899E4AF4
      E483A97B365E8C7192C56432B7BCB51D00F2F372AF5FBB0A1836D140E0C49056
      ECA9C0AFFF59CAE586C196B7B6EFDDB3BBB7B7D790971DEBEC27DB5974AA5C2E
      3F7629EBC22F45DDBDFD1ECEECB793E263C3FC42FDDC4F7EF4E6CA3FFC5D261F
      5522C44E8DCC0152A994FDE0BEF827B99C581C4FC552821900ECDFBE3E76EB7E
      AD5AD44D68CBA071DD1C525F8C8D08F10E0FF23ABD7FDB92B73F25F86E58BA00
      00F802A11D8B6E6561BE3A26EC87B4BB04727577D0443799182043929CB20500
      4422E1C5F3E70C5B1A1627D650C59E323C64D0BE59DF7E7F432412024072CA16
      C38EEF242FC76FF30F8E5EDE7DE85FC5D52DCDED3D99F7AA5FDE7528B3A80A00
      E6077AAE890953DA8F8CCC681EF56D89179C4641084483DD42A20C4A659A6685
      0F1BE572799097CBABCB2347380D12D6B6765ECD295BBDE3CBB4BC0A0008F573
      7B316EAE664A2CBA75C2FC4000389D5EF0B0A10D00362C09D7EABE9EEE8C4730
      84F48A8FAFAF9BBB07007C7DF04B995C61C0D2B038B1862ADE2D55CEEEC77378
      7D5632B9E2EB835F02809BBB878FAFAF3E471289B43A7A0E00F0F882633F666B
      AA14803EFEEE279C735DDC5CBC513922086953A9E743F571E4CBDC40E6B8D993
      AEBEEFD3F201E0BDD757D3AD299A84C820A102D007DF5CC69BD7C4CCD1645E17
      37D7DC8C0C0097B24A2EDF2E0180C8106F178EAD76F43193342C18E81184619B
      36A70040F6EDAC4E7E973EB331C5893554F197123CCFE0FD613CA115DEDEC9EF
      CABE9D05009B36A7E84BC38563CBA45100A0B8FAD1904C41D096D63D1E944801
      20C4C745D9A81E1102957A3ED42A156C98345BD628B1615A8F38020080A585D9
      BEEF7E163D15DBB1683B372E1DC580108190D097FAB6AE4E8110007C667234DB
      D727CE0780FAC79DE50DBC8B59F7F17BE5E5F879A3D2D6C3392ED17B54E9E8E4
      44A552012033337382C799008E4C49F9AE7BCAD9FD641E4F688134FE86676666
      2E8A8EA152A98ECE2EBCB6366D7716DD1ABFE075F5E9CCA18DDFEBE5CC66D128
      042DD1188D7C45E32AA46AA93EF71181532693DB2FDBA936C7FFEDEA1DF8E24C
      C69E9495A96BA34FFC7CB799D7AD8F10108646AF53FAFAC56C169D46B15467E5
      E96C17EAEB0A00176F9520843D6A1794543F9AE3EB9A143FF78B33BF6864AD97
      D378E89DF988C84800A8ACACEC1F189868ED4ACB7715E261423E9DAFAE5DB5F4
      0F0C54565602404464A44E06F190723F66CBA4E934605A5300402C1D26DCF204
      334CA55200B1E0F48C0AA1861060D8E14BD98FDABBCDCDC87BB7AE010C53E067
      EB63553060D80CA63500F4F60F8E946FC25CDCF84A6E39D98C4C36235FCA2E03
      009F99F6B37D5DA7B88275AEF2310C85872F00809CDC9C896D8A9C18E2B2770A
      F0EB90CF16B4092D752EF4737273FCFDFDC3C3175CBC74492E27AE145B3B7B65
      32398984F9B971B4D3B06550F0B1AB7FDC896B0725430060C7A2210CD35CB1BA
      706CF10BD15389924755119C95BB746C3135D750A05C494987151F7E7BEDF8BB
      C9CB238216CEF21E1A9693492404188190B0A599E5EDCCA25100A0A2A10D94B5
      0E2F2F0EC3B5B947FF44889C141F76BF4EF565A687735CC010A643E80C26AE7E
      DCC6D36960589C98D2B277942BFE90FF89E48928FA2C1FB7F170333A83A9AD1D
      1C92155435034080BBE3A2D9DE046DCACA48DCF766510DDED2C8EB02004B73B3
      A859A38C574785E096558F3AF096513B10FD4230BB9AF7F0EE832600D897BAA6
      AF7F109F030384643269CF6F952FAD5EBC5D863746067BB9D8B3F4CDC7DAE859
      6666E4712569587457309BCDC62FC412A99115EC3D63E083C4DA449FAEEC269B
      688F1EBC71D681289E4877ED8EF0AB22F6098947010070E4726E44A00700FCE3
      BF927EBBFF54A9EAEE5EBD30E8F72FC702408F70E0445A219EE4F95BA52B2383
      00E0EB9D1BFE7A22ADA4B69546B14C5A3C7B7D5C2800B4F17B338A6B08DDA15B
      53645AFB608542211C183973401AA719EF1DFB29E38B6D01EE0E6A9D4E423312
      C9CFCD7EE786B8C8200F00C8BA5F97515C875B26C585E296D1DBBEA86CEE503B
      BEB576E187AFAF98C1B08E0BF34D2FAC1E33C9BE7EB1F6706943F741879D1D1B
      001A1A9B8C7CA1C7CBB63F6F5B9E326FF5EC7EBE8827B21AF3F668686CF2F470
      B7B363D73736696BD30A6B8EFF9C9FB23CDC99CDBCF9F9B6AA471DDD7D036E0E
      36CE764C0018940CBDF1E91941BF18CFF37A61F589B4C2CD4BE7716CE9877624
      69F2F4F60FBEFEC969F1905CD923D5B75FCD0F7BB4830A07C45EAFFC55D34C3D
      0E154DED67324B5E514D125EC18609F32B9BB77E761637B33427AF8A0C048092
      DAD6AA16BEE6F09EBB55FADEE6A5666452525CE88D7BB56326E9B0768FCC88F3
      4BDD15CC603000A0BBA7DBC8F2FDEFC45A424B76A32D4F4435E62F47774FB7A7
      873B83C1D0176BF737D76A5AF83BD7C7B059343F577BBC51A150649735BE7FFC
      7AD5A30E4DC7770E5FCDBC5FBF292134D8CBC9866625910E37B5F76496D41DBD
      92C7EF1D18C77A62D4B1C9A832FDF89F19AB2302A9561630BAB835A1502804A2
      C1F246DE85ACB28BD9E5C332396EB67C41008D620900DFDF2C2638768BC4E945
      D52B17042C99E7CBB0A6F40D8C51A0C8B83FCC88FDC2FBDAADAB962D5D18B120
      37EFEED5EB69637300B4BF7B4D7B1D6FFFD10A637C8D8C45C2B0604F873FAC5B
      B46CBE2F00FCEEC0854B3915C6F0FF878344F58B058408D2C1E72384B2EFE64B
      24526DADB68438F479DA0E68F2DEA8B3BF54E96C8CAF91B11400ED3DFD8D4FBA
      9313C30020C8DDA1B4913720965A59988B8764C604FACF14C45EB777F2B78997
      8DE84E6AA6664BE4D1C5F53D347DF693C1675B97272786AA3FA6DFAB4DFEDBD9
      6711687A60A22FDD8D468380B1F058FCFBB10F123CDB6F3670F6DE0A6C10D0D0
      841F3C19C4EEE3E9ADFCBED79684D9B3AC854FC58D4F7AA6A40BD315C83EE9E3
      5F3B07139E21A6A6824D786E31F1078DFF1EF1E37A27C42C32C6D29FEBF34C33
      9912FE314902FD7D97C72F9EC2B49FF7DF2655D73755D78F7DDEC2A0D382FCB8
      55F58DCF288D29E1378604E14BDFA99B94E7FDB74981BEDE2E8E0E2D6DBC205F
      1F89446AC3623CA8A92B28296731E8EB5624CAE572328974FEA7F425310B5D9D
      9D22E785F60A45C17E5C269D56565943B3A6A667E56218DA999AF2D9E16F03B8
      5E217EDCA78362F60CDBFB0FAB9C39F6F67633D26FE736B53E5E95103B83C524
      93C8D90545350DCD015C2F42B8658BA371FE3B45F7F1C4300CAD5D96C0B6B51D
      960D5FB896DE2714AD498C6331E96664F2ADBB85B50649D4499EFF292D6A5E98
      A617200C106231999ABD13F419F57AB24E4CF6B749CF1C0801800280C9A01F39
      75CED2DCFCCD4DEB0B4A1F04F9712BAAEB0A4A2B1CEDED6834EBFCFBE57285E2
      4E7199BFB7872D8B79E8E4E920AE0F8D863FBA47000018A600A050AC7EB8723D
      C0C733267CEEA19367BCDD66CE0EF4A35859C964F2FF3BFFA385B9D99B1BD7D7
      36B5688753F3AB872BD0D74726931F3E75D6DFDB2380EBD3DB27249149C7CF5D
      B6A658A5BE9A74A0E9840112759201DE5E042FBCBF84DE0944FD131EBF311659
      1E27F2B51B1B3787E3176D3B7EAFAD753AF00FA5B6F19C0EAD479276A3012084
      F0E3C0279D5D086192A16132998C10D6D0F278C3AAA5B636AC073575ADBC0E57
      6707FC5C1810D6D6C107C090EACB4EF5D01E03847574F520840D4AA4FC1E017E
      61696139D3D991EBE1E6C4B107000CC328148A76384048C9AFEE0887DDF2A41D
      21ACAABE190012A316343FE621840D0C4A868765542AD510892A49278E3DC10B
      EF2FA1779359084FA8820DBB4C46AB0D84E193AC50A87C110086F1F8DD874E9D
      F3769BB962F1A2A2F2CA2E412FDE8E1092C9E480610AFC2807C3301249AD52E0
      09202457282F0021995C7EA7B8ACA8A27224A656384098F24205390086461ECB
      2B1020D5537A84219D39AB493492247AE1FD25F4AEF841D5F8064D73BC0DBFB2
      A57BCCA7426BA4E0773D200408D4AFA2218485F871590CC6C3BAA6AC8212477B
      3B00209354558200AF1B8A9525429823870D0AD02C20D54B36780878DCCEF7F5
      724708B3B4B45CB2284293441D4ECDAF96B60EBE87AB0B429897DBCCC4A805BC
      8E2E77176784301A958A61D853B1D400895AA5DB0B10A177137EE30E21ECF9AF
      E091FB5A79A703008675F7095F4888191A1E46085DF925676070D099C34E8C0A
      6F6DEFC42D9BDBDAA3E7CD495A91D0D1DD332C93A90A08E1858B90FA551B54D3
      D4E2E5EAB265C35A0CA19C7BA5A32C55E1BA7A8538FF8D3BCA9790AA1B5B7CDC
      5D7FF79B75C332D9C51BB7044291979BCB6B2FAD322391AE66E61A26512759D5
      F448CB0B014284DE4D669D849CDFF8C680DAED58967663F39618FCA275DB566D
      ADCB574AC2D6EA933AB4BEE3F831A309930772DE4AFC498C09D309CFFB3ED884
      49E2793FC93261923055F03487A982A7394C153CCD61AAE0698EFF077538F855
      E0D30EB90000000049454E44AE426082}
    AutoSize = True
  end
  object Image2: TImage
    Left = 32
    Top = 72
    Width = 133
    Height = 58
    Picture.TransparentColor = 16053492
    Picture.Data = {
      89504E470D0A1A0A0000000D49484452000000850000003A080200000011240D
      CB000000097048597300000EC400000EC401952B0E1B0000080349444154789C
      ED9C7F4C1BE719C79F736D0EDB81D83EE38C9422BC4534F23CB28524CB5A16A6
      4453460A561B1A165A698134524550A448F921FEA04208A9B5B2444ABA053429
      4DA8F6C7A4145065914DFB91ADB4B49D06A12A032B48D9CC1F2476FC3BC6703E
      FFB8777F9C678C7DFEFD3BDCE70F74F73CF7DE3DBAAF9F7BDFE77D8FC3DC6E37
      70140DBC4207C0B1097EC4BECD66D3E9741313130683A120016D11944AE5F1E3
      C7351A0D4110E1762CFC79353939D9D7D797F7D8B6345AADB6B5B535B4BBF1BC
      E2C428087D7D7D939393A1DD607ED86CB6E6E6E6C245B5D5999A9A621E5CC1FC
      D0E974058D67AB13BAFF413D2626260A170CC7C6FD0FEA91F5D11456CE2B3F2A
      FBCE177B89DFBD9CDD333F9784EE7FE4783773146AC14F4F971DFBD1EAE16773
      609B831D009FB21F79EF4BD1BD69F1DF66443E3F96F5304A94607FAE56AB333F
      97B045F697B34B3581B5541B1A2E34FEFAC9FA5F49D29F791025CBC2C2026425
      3FB0729EF8ED1D927E25007CF578ADC3BA945AFB670225251C26840030E474FE
      616D8D4428F3A88A81323E689AF0AED7CA55752FE89703A3F73CBA69CA1BF747
      97697E085B086278A387A8F3387FBFF4C7D44E31A2824559B8E1ACCDF627924C
      2F9EE261A79C373D22C1B04D8F628450538FF389958E3E3ED3FCE0110262F865
      FC4065B87119DFFE0C097CAE402080D134046808D0582000348D056808D0C18D
      F0DD838BD288DE639820FE4551676D361BCD12774950C68768310000C3B0E911
      C9EE4E7BAC2C49538FB2C60AC5D80FA2EDD437EE1F76D6803785078E8C67FC67
      75B56073E807707C76E7CE37CDE6075E6F7A11E60E434D4DB451B9B212BEAB69
      C2A3C560C0304CD3848F7D46B17AD399DF15B6C959C5F0CEBB2D6F2DA4240600
      D869FAC74623C9A44255159C3B0755558C6B4CA1D0088569445870BA5E2B4FCF
      9BB21EE2930AE2C3FA68BB57BF66F9E50250E974C50E9A7EC5647203C08D1BD0
      D101274F865C3708E2A4589CC6390B8BAAEE8538DEEF2B633E9652D343A8914B
      3FD8156DF72DAD5BDAFF8D3CE93FEE9D343D72F428BCF41200C0D858B8EB03A9
      B4ADD4B244BF1C88E35D34C41C63A5A047596305718325337CFF5937BF319F89
      1800B06BD7AE4BFDFD00B0FAFEFB603446783F2488C6B2B24CCE9F6746EF79D2
      F326AB078F10B0F619FE65D2AC9947644662F0F9FCF1F17100989B9B7BF5A38F
      4C01961FD7984241F04A663553374DA1185514424837CDDE9943F27A84171921
      FC2B9EA7ADDFA2F54C47A5BDBDBD95959500D0D3D3B34AD33F379956FC2C193D
      BC7929AD98F1FAA1A9C7192D09537FC4290993D243D84244D419001030514F5B
      BE456B998AA156ABCF9F3F0F00BDBDBD66B31900DC08FDE2E9D3E528490EE078
      4BE974244FACF4EE4EFBA59BEE45831F21B468F05FFAAD7B77A79DB5180C91B8
      3EC784BC17F507238C01ABD774F81BB41AAFD74A061CC71F3E7C0800F7EFDF3F
      73E64CB84B84613A85E27B02414413D5E3C7F99950317CBA1C6D54BE5E974CFD
      91064C7D9E383FC49D3B222CB4D3673A92053100E0F2E5CBCCC6C58B17235CEB
      08B599CD4B3E5F84FDAD121CFE264F223D704CF29E32DC40AFFA8D3F9B43AE2C
      88B17FFFFED3A74F0340575797D3E98C3E8044E875B359BFB944EF9748F0CCAF
      5DAC24D0437878D34C1F4D064C87E6D0B32C8821168BEFDEBD0B00E3E3E35353
      53B10EF320D46EB1CC6F96E470E9F422A992408F6DEF5487B6918F36BDFA8076
      66679162707090D9181818887FA407A10EB3798EDA1823BEB77D7B5662284212
      E8617973E1C98119F2EF768490F1E02CEDC88E18CDCDCDEDEDED00D0D1D1B1B6
      9678FD8A02E8B45866FE2F49359F5FC7CFFECA66D6C1304C2693D5D7D7EFD9B3
      A7BEBE5E2693C59A640C91B83FA72D3EDB3B0F1F7FF76BDA9E1D312412C9E8E8
      2800DCBE7D7B666626C9565E80B72D96AF3DC1CAF65745DFAB0B0482868686DA
      DA5A91488461984824AAADAD6D686810448D18C32940C57BF5EA5566E3CA952B
      2935F4019CB25AA73D1E00E8AEA8284FF45B2B201886A9542AD6F50F567B887C
      67FDB163C78E1C3902006D6D6D141573DA20163E806EABF5965CDE5C5EDE8CE3
      7FF6C49B264A921AC32BD1C615E557999C532A95C659FF904AA576BB9DD59BD7
      FC502814376FDE0480EBD7AF33E54F1AF801CE58ADF749B25F22C96A74D9442E
      97A7E7CDAB1E23232300E072B91855D2C60FF0AECDA68F2A158B0761DC11B948
      248AE5CA9F1E274E9CD8BB772F00B4B7B7FBD9A60B532200F0AECD968DB87202
      19F77D8CF5F5F558AE3CE9515353C3F4DE4343438F1E3DCACF450B88D56A4DCF
      9B273DBABBBB01C060303023DDE71E87C31167FDC3E170C46A98A7F1D5AD5BB7
      98BF74C9BEC293120821BD5E1F3DB465ECB1A482BCE961341A878686F273AD22
      C1E7F3CDCFCF4BA552B95C2E140A4992B45AAD71F286A104661DB2452EEA8CF8
      2084EC767BAC528395925991DE22707A14179C1EC505A7476EC10F49AA3E51BF
      F8DF9F547DA2C60F259EE0E1F4C821920165D5C72A7C5F258661F8BECAAA8F55
      920165FC26CFE1F82AFFE32856F043926D5DD511C66D5DD5E43F1CD4E72C2F0B
      3070F9912B2ACFB1BC1614C7CEC0E9912BCA1A2B58EDF8BEC8370BC3E1F4C815
      DE07ABAC766AD615A715A747AE70FD86FD8DC55876064E8F5C417DEE748F46FE
      E3847BD418A73387901E4A65827118471A38070D96537A6AD68510A2665D9653
      7AE720FB773042F73FF83EF59D3B77AE5DBB96BF48393673E1C205668928981F
      1A8DA6A0F16C7542F73FA80741105AADB670F16C69B45A6DE8AB7D1BFD796B6B
      2B2749FE89F85E1F16F1BD57EE7B96F921A9EF5972141CAEFE282EFE07ECDD31
      02675A0F9C0000000049454E44AE426082}
    AutoSize = True
  end
  object Label21: TLabel
    Left = 24
    Top = 128
    Width = 143
    Height = 15
    Caption = 'DB-Aware Components'
    Color = clSilver
    Font.Name = 'Arial'
    Font.Height = -13
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object DBGrid1: TDBGrid
    Left = 248
    Top = 40
    Width = 305
    Height = 113
    DataSource = DataSource1
    Options = [dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete]
    Columns = <
      item
        FieldName = 'Integer'
      end
      item
        FieldName = 'Float'
        Width = 160
      end
      item
        FieldName = 'Boolean'
      end>
    TabOrder = 0
  end
  object QuDBVSlider1: TQuDBVSlider
    Left = 16
    Top = 200
    Digit = 290
    Value = 29
    TabOrder = 1
    BevelValue.Spacing = 0
    BevelValue.Color = clBlack
    DataField = 'Float'
    DataSource = DataSource1
  end
  object DBNavigator1: TDBNavigator
    Left = 280
    Top = 8
    DataSource = DataSource1
    TabOrder = 2
  end
  object PageControl1: TPageControl
    Left = 136
    Top = 160
    Width = 417
    Height = 361
    ActivePage = TabSheet1
    TabOrder = 3
    object TabSheet1: TTabSheet
      Left = 4
      Top = 28
      Width = 409
      Height = 329
      Caption = 'Binary'
      object GroupBox2: TGroupBox
        Left = 16
        Top = 8
        Height = 201
        Caption = 'Binary Controls -> DB Boolean Field'
        TabOrder = 0
        object QuDBLED1: TQuDBLED
          Left = 8
          Top = 16
          Caption = 'QuDBLED1'
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED3: TQuDBLED
          Left = 88
          Top = 24
          Width = 17
          Height = 17
          LED.Shape = sArrowLeft
          LED.ColorOn = clYellow
          LED.ColorOff = clOlive
          Flashing = True
          Frequency = ff8Hz
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED4: TQuDBLED
          Left = 104
          Top = 24
          Width = 17
          Height = 17
          LED.Shape = sArrowRight
          LED.ColorOn = clYellow
          LED.ColorOff = clOlive
          Flashing = True
          Frequency = ff4Hz
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED5: TQuDBLED
          Left = 120
          Top = 24
          Width = 17
          Height = 17
          LED.Shape = sArrowUp
          LED.ColorOn = clYellow
          LED.ColorOff = clOlive
          Flashing = True
          Frequency = ff2Hz
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED6: TQuDBLED
          Left = 136
          Top = 24
          Width = 17
          Height = 17
          LED.Shape = sArrowDown
          LED.ColorOn = clYellow
          LED.ColorOff = clOlive
          Flashing = True
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED7: TQuDBLED
          Left = 152
          Top = 24
          Width = 17
          Height = 17
          LED.Shape = sRectangle
          LED.ColorOn = clYellow
          LED.ColorOff = clOlive
          Flashing = True
          Frequency = ff05Hz
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBLED2: TQuDBLED
          Left = 8
          Top = 56
          Width = 33
          LED.ColorOn = clRed
          LED.ColorOff = clMaroon
          LED.Height = 30
          Flashing = True
          Frequency = ff2Hz
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBRockerSwitch2: TQuDBRockerSwitch
          Left = 88
          Top = 56
          Width = 81
          Height = 33
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBRockerSwitch1: TQuDBRockerSwitch
          Left = 136
          Top = 104
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBToggleSwitch1: TQuDBToggleSwitch
          Left = 104
          Top = 128
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBColBitBtn1: TQuDBColBitBtn
          Left = 8
          Top = 112
          GradBtnFace.ColorFrom = 15790320
          GradBtnFace.ColorTo = 6908265
          FlashOptions = [foGlyph]
          Glyph.TransparentColor = clSilver
          Glyph.Data = {
            89504E470D0A1A0A0000000D4948445200000030000000100802000000DFCC6B
            E6000000097048597300000EC400000EC401952B0E1B0000037A494441544889
            CD553D6BE45614BD4F4FCA8C442CD0881D548C1906B40A5E13F0C232EDA246D8
            B84C6AAF9DC695FE42FEC216AF7213B3AE93D2D871236F65506317EB35510462
            B00AA14516C8F168067DBC1463DE8C679C69E3DBBDA37BCF3D573ABA0F9D9F9F
            C34B0AEEFF16301FFCEC8152EADC38E494A4593A411459B1376D73CD44082D16
            534A078381EBBAC3E170824892D4EFF7BBDDEE7FE5678EE313729F3EF2AF288A
            6EDBB239E547EC938D8BB17D647BB79E6AA8624B4418D18AE67779E225C6AA41
            76484368CCB2976579767616C771A7D3916599E3B8BAAEB32C0BC3B0DD6E5B96
            C5F34FA6ADC6E3BF6D3BF2BC6D55D545B189D088523FCF8F9344338CD784E046
            632A8852BAFFDB7E7017681B1A16F013A2A28AAEA25EAB77F0CB019B83527A72
            72926599AEEB738DCBB2F47D5F96E5ADADADD9FCBFF6F7EB20D8D3B4267EC23F
            AAAAC328E27ABD1F0E0E10428F1E726E1CEFD6D336346D437BFFEBFB57EBAF58
            0116B0B6A179B79E73E330703018C471BCA80600789ED7753D8EE3C160C0C0CC
            7122CFDBD3B4E6BB77F0F123BC7DCB1E3531DED3B4C8F332C701666A724A5443
            C5027EF3D31B84D0FACFEBB33DB080554325A78421AEEB763A9D45354C53A7D3
            715D97213E21DBAADAC41876760021F8F06136BF89F1B6AAFA844C05A5592AB6
            4400F8FAC7574AE9F5EFD7733DC4969866E9B8184F8EC3E15096E567D54C4296
            E5E1705896E5E4789FA6BA2802001C1D01A5F0E9D35CBE2E8AF7695A8DC7D311
            114600F0EDFADBE7EBCF8B0D389E0380A22A98B5396ED9CAC01803405DD70C69
            4EFC74790997978BF94D8E03005A1453525AD1250DEAB20600010B5364A6D962
            545535277A4497F18FEA1A0090203C1628B292DFE54B0AF2BB5C9115F67A2449
            CAB26C497E966592243193AD288A9F2FE3F7F37C455170A3F128C8DEB4132FA9
            8AEAD9ECAAA8122FB1376D86F4FBFD300C9945E6A22CCB300CFBFD3E4374DB3E
            4E9251F53CFFA8AA8E9344B76D60A636D74C63D588AEA2454D933D64AC1AE69A
            C9C06EB7DB6EB77DDF5FD434D943ED76BBDBED3250364DCD300EA36851D3640F
            6986219B2600E0DDDD5D004008593F5A17DE45F025C0DF612C604A695DD40FF1
            437415E99A4E76088F67FE00847ABD5E18864110F03CCFF33CA5B42CCB344D7D
            DF6FB55A9665E199058810522C2BBDB8F83308BEC758C21828FDA7AEBF3C3C1C
            46D18AAEBF2684E37998BD3AE0A5DD652F24FE055451CF32010415E900000000
            49454E44AE426082}
          NumGlyph = 3
          TextOn = 'ON'
          TextColOn = clRed
          Frequency = ff2Hz
          Flashing = True
          Mode = mSwitch
          DataField = 'Boolean'
          DataSource = DataSource1
        end
        object QuDBColBitBtn2: TQuDBColBitBtn
          Left = 8
          Top = 152
          GradBtnFace.ColorFrom = 15790320
          GradBtnFace.ColorTo = 6908265
          ButtonBevel.Width = 2
          CheckedOptions = [coGlyph, coText, coTextCol, coBtnCol]
          ColorOff = clRed
          ColorOn = clLime
          Flat = True
          Mode = mSwitch
          DataField = 'Boolean'
          DataSource = DataSource1
        end
      end
      object GroupBox1: TGroupBox
        Left = 216
        Top = 8
        Height = 313
        Caption = 'Binary Controls -> DB Integer Field'
        TabOrder = 1
        object QuDBToggleSwitch2: TQuDBToggleSwitch
          Left = 16
          Top = 24
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          GroupIndex = 1
          Checked = True
          DataField = 'Integer'
          DataSource = DataSource1
        end
        object QuToggleSwitch1: TQuToggleSwitch
          Left = 16
          Top = 58
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 1
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch2: TQuToggleSwitch
          Left = 16
          Top = 74
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 2
          GroupIndex = 1
        end
        object QuToggleSwitch3: TQuToggleSwitch
          Left = 16
          Top = 90
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 3
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch4: TQuToggleSwitch
          Left = 16
          Top = 106
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 4
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch5: TQuToggleSwitch
          Left = 16
          Top = 122
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 5
          GroupIndex = 1
        end
        object QuToggleSwitch6: TQuToggleSwitch
          Left = 16
          Top = 138
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 6
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch7: TQuToggleSwitch
          Left = 16
          Top = 154
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 7
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch8: TQuToggleSwitch
          Left = 16
          Top = 170
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 8
          GroupIndex = 1
        end
        object QuToggleSwitch9: TQuToggleSwitch
          Left = 16
          Top = 186
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 9
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch10: TQuToggleSwitch
          Left = 16
          Top = 202
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 10
          GroupIndex = 1
        end
        object QuToggleSwitch11: TQuToggleSwitch
          Left = 16
          Top = 218
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 11
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch12: TQuToggleSwitch
          Left = 16
          Top = 234
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 12
          GroupIndex = 1
        end
        object QuToggleSwitch13: TQuToggleSwitch
          Left = 16
          Top = 250
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 13
          GroupIndex = 1
          Checked = True
        end
        object QuToggleSwitch14: TQuToggleSwitch
          Left = 16
          Top = 266
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 14
          GroupIndex = 1
        end
        object QuToggleSwitch15: TQuToggleSwitch
          Left = 16
          Top = 282
          Width = 57
          Height = 17
          BevelOuter.Spacing = 1
          BevelOuter.Width = 1
          BevelOuter.Color = clBtnShadow
          Orientation = boHorizontal
          StatusInt = 10971
          StatusBit = 15
          GroupIndex = 1
        end
        object Label1: TLabel
          Left = 80
          Top = 26
          Width = 21
          Height = 12
          Caption = 'Bit 0'
        end
        object Label3: TLabel
          Left = 80
          Top = 60
          Width = 21
          Height = 12
          Caption = 'Bit 1'
        end
        object Label4: TLabel
          Left = 80
          Top = 76
          Width = 21
          Height = 12
          Caption = 'Bit 2'
        end
        object Label5: TLabel
          Left = 80
          Top = 92
          Width = 21
          Height = 12
          Caption = 'Bit 3'
        end
        object Label6: TLabel
          Left = 80
          Top = 108
          Width = 21
          Height = 12
          Caption = 'Bit 4'
        end
        object Label10: TLabel
          Left = 80
          Top = 124
          Width = 21
          Height = 12
          Caption = 'Bit 5'
        end
        object Label11: TLabel
          Left = 80
          Top = 140
          Width = 21
          Height = 12
          Caption = 'Bit 6'
        end
        object Label12: TLabel
          Left = 80
          Top = 156
          Width = 21
          Height = 12
          Caption = 'Bit 7'
        end
        object Label13: TLabel
          Left = 80
          Top = 172
          Width = 21
          Height = 12
          Caption = 'Bit 8'
        end
        object Label14: TLabel
          Left = 80
          Top = 188
          Width = 21
          Height = 12
          Caption = 'Bit 9'
        end
        object Label15: TLabel
          Left = 80
          Top = 204
          Width = 27
          Height = 12
          Caption = 'Bit 10'
        end
        object Label16: TLabel
          Left = 80
          Top = 220
          Width = 27
          Height = 12
          Caption = 'Bit 11'
        end
        object Label17: TLabel
          Left = 80
          Top = 236
          Width = 27
          Height = 12
          Caption = 'Bit 12'
        end
        object Label18: TLabel
          Left = 80
          Top = 252
          Width = 27
          Height = 12
          Caption = 'Bit 13'
        end
        object Label19: TLabel
          Left = 80
          Top = 268
          Width = 27
          Height = 12
          Caption = 'Bit 14'
        end
        object Label2: TLabel
          Left = 80
          Top = 284
          Width = 27
          Height = 12
          Caption = 'Bit 15'
        end
        object Bevel1: TBevel
          Left = 16
          Top = 48
          Width = 161
          Height = 9
          Shape = bsTopLine
        end
        object Bevel2: TBevel
          Left = 112
          Top = 16
          Width = 9
          Height = 281
          Shape = bsLeftLine
        end
        object Label7: TLabel
          Left = 120
          Top = 24
          Width = 50
          Height = 12
          Caption = 'DB-Aware'
        end
        object Label9: TLabel
          Left = 128
          Top = 168
          Width = 18
          Height = 12
          Caption = 'not'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label8: TLabel
          Left = 120
          Top = 184
          Width = 50
          Height = 12
          Caption = 'DB-Aware'
        end
      end
      object Memo1: TMemo
        Left = 16
        Top = 224
        Width = 193
        Height = 97
        Lines.Strings = (
          '------------------------------------------------->>>'
          ''
          'One DB-Aware ToggleSwitch linked to '
          'an DB-Integer field grouped with 15 '
          '"normal" ToggleSwitch.')
        Color = clYellow
        TabOrder = 2
      end
    end
    object TabSheet4: TTabSheet
      Left = 4
      Top = 28
      Width = 409
      Height = 329
      Caption = 'Analog Adj.'
      object QuGradient1: TQuGradient
        Width = 409
        Height = 329
        GradSettings.ColorFrom = clRed
        GradSettings.ColorTo = clYellow
        Align = alClient
        Visible = False
      end
      object Label20: TLabel
        Left = 256
        Top = 160
        Width = 69
        Height = 12
        Caption = 'Dial (10 turns)'
        Color = clGray
        Transparent = True
      end
      object QuDBGearDial2: TQuDBGearDial
        Left = 240
        Top = 56
        Digit = 290
        Value = 29
        TabOrder = 0
        BevelGearDial.Spacing = 1
        BevelGearDial.Width = 4
        BevelGearDial.Color = clMaroon
        BevelGearDial.ColorShadowFrom = clBtnHighlight
        BevelGearDial.ColorShadowTo = clMaroon
        BevelGearDial.ColorHighLightFrom = clWhite
        BevelGearDial.PenColor = clBtnShadow
        BevelGearDial.SurfaceGrad.ColorFrom = clRed
        BevelGearDial.SurfaceGrad.ColorTo = clYellow
        BevelGearDial.SurfaceGrad.Visible = True
        BevelGearDial.SurfaceGrad.Style = gsTopLeft
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBDial1: TQuDBDial
        Left = 72
        Top = 36
        Digit = 290
        Value = 29
        TabOrder = 1
        BevelOuter.SurfaceGrad.Visible = True
        BevelValue.Spacing = 0
        BevelValue.Color = clBlack
        BevelDial.Spacing = 1
        BevelDial.Width = 3
        BevelDial.ColorShadowFrom = clBtnHighlight
        BevelDial.PenColor = clBtnShadow
        BevelDial.SurfaceGrad.Visible = True
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBHSlider1: TQuDBHSlider
        Left = 48
        Top = 220
        Digit = 290
        Value = 29
        TabOrder = 2
        EnableMouseJump = False
        BevelOuter.SurfaceGrad.Visible = True
        DataField = 'Float'
        DataSource = DataSource1
      end
    end
    object TabSheet2: TTabSheet
      Left = 4
      Top = 28
      Width = 409
      Height = 329
      Caption = 'Analog Ind.1'
      object QuGradient2: TQuGradient
        Width = 409
        Height = 329
        GradSettings.ColorFrom = clRed
        GradSettings.ColorTo = clYellow
        Align = alClient
        Visible = False
      end
      object QuDBThermometer1: TQuDBThermometer
        Left = 19
        Top = 13
        Width = 70
        Height = 160
        Digit = 690
        MinMax.MinColor = clYellow
        MinMax.UseSectorCol = False
        Value = 29
        BarSettings.Bevel.Spacing = 1
        BarSettings.Bevel.Width = 1
        BevelValue.Spacing = 0
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBVMeter1: TQuDBVMeter
        Left = 112
        Top = 11
        Width = 65
        Height = 154
        Digit = 0
        SectorSettings.Sector3Color = clAqua
        Value = 0
        BevelValue.Spacing = 0
        BevelValue.Color = clBlack
        Options = [opOverflow, opLimit, opSector]
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBValueInd1: TQuDBValueInd
        Left = 198
        Top = 125
        Digit = 0
        Value = 0
        BevelValue.Spacing = 0
        BevelValue.Color = clBlack
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBTank1: TQuDBTank
        Left = 221
        Top = 12
        Digit = 0
        Value = 0
        BevelValue.Spacing = 0
        BevelValue.Color = clBtnShadow
        BevelValue.ColorShadowFrom = clBlack
        BevelValue.ColorShadowTo = clBlack
        BevelValue.ColorHighLightFrom = clBtnFace
        BevelValue.ColorHighLightTo = clBtnFace
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBHMeter1: TQuDBHMeter
        Left = 16
        Top = 184
        Width = 231
        Height = 58
        Digit = 0
        Value = 0
        Options = [opUnit, opOverflow, opLimit, opSector]
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBHBar1: TQuDBHBar
        Left = 32
        Top = 256
        Height = 73
        Digit = 0
        Value = 0
        BarSettings.Bevel.Spacing = 1
        BarSettings.Bevel.Width = 1
        BarSettings.Bevel.Color = clBlack
        BevelInner.Spacing = 0
        BevelValue.Spacing = 0
        BevelValue.Color = clBlack
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBVBar1: TQuDBVBar
        Left = 304
        Top = 104
        Height = 169
        Digit = 0
        Value = 0
        BarSettings.Bevel.Spacing = 1
        BarSettings.Bevel.Width = 1
        BarSettings.Bevel.Color = clBlack
        BevelValue.Spacing = 0
        BevelValue.Color = clBlack
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDBBar1: TQuDBBar
        Left = 200
        Top = 288
        Digit = 0
        Value = 0
        BarSettings.Bevel.Spacing = 0
        BarSettings.Bevel.Width = 1
        DataField = 'Float'
        DataSource = DataSource1
      end
    end
    object TabSheet3: TTabSheet
      Left = 4
      Top = 28
      Width = 409
      Height = 329
      Caption = 'Analog Ind.2'
      object QuGradient3: TQuGradient
        Width = 409
        Height = 329
        GradSettings.ColorFrom = clRed
        GradSettings.ColorTo = clYellow
        Align = alClient
        Visible = False
      end
      object QuDB120Meter1: TQuDB120Meter
        Top = 8
        Width = 220
        Height = 129
        Digit = 0
        SectorSettings.Sector3Color = clFuchsia
        MinMax.MinColor = clYellow
        MinMax.UseSectorCol = False
        Value = 0
        AutoSize = False
        ArrowSettings.ColorBrush = clAqua
        Options = [opOverflow, opSector, opUnit]
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDB180Meter1: TQuDB180Meter
        Top = 200
        Width = 220
        Height = 116
        Digit = 0
        Value = 0
        Options = [opOverflow, opSector, opUnit]
        DataField = 'Float'
        DataSource = DataSource1
      end
      object QuDB270Meter1: TQuDB270Meter
        Left = 184
        Top = 72
        Width = 220
        Height = 180
        Digit = 0
        Value = 0
        Options = [opOverflow, opSector, opUnit]
        DataField = 'Float'
        DataSource = DataSource1
      end
    end
  end
  object DataSource1: TDataSource
    DataSet = Table1
  end
  object Table1: TTable
    TableName = 'TestDB.db'
    AutoRefresh = True
    Active = True
  end
end
